#!/usr/bin/env python3
"""Builds the two benchmark inputs, deterministically.

real.html      Every 8th .html file (the 8th, 16th, ...) in byte-wise path
               order under the Rust toolchain's HTML documentation,
               concatenated whole until the total reaches 64 MiB. Without
               that directory, every .html file under /usr/share/doc is used
               instead, in the same order, repeated until 64 MiB.
synthetic.html Generated text heavy in tags, entities, comments, line breaks,
               paragraphs, links and long lines, whole blocks up to 64 MiB.
text.html      The largest single .html page under the Rust toolchains and
               /usr/share (ties broken by path), when it has at least 15 MB;
               otherwise a generated text-heavy page of 16 MiB: long
               paragraphs of words with few tags.
NAME-8mib.html The start of each, whole files or blocks up to the first
               boundary at or past 8 MiB: the other tools slow down faster
               than linearly on one large document, so they are also
               measured where that matters less.

Usage: make-inputs.py OUTDIR     (prints one line per input: NAME SOURCE)
"""

import os
import random
import sys

TARGET = 64 * 1024 * 1024
PREFIX = 8 * 1024 * 1024
RUST_DOC = os.environ.get(
    "TAGRINSE_BENCH_HTML",
    "/root/.rustup/toolchains/stable-x86_64-unknown-linux-gnu/share/doc/rust/html",
)
FALLBACK_DOC = "/usr/share/doc"
TEXT_ROOTS = ("/root/.rustup/toolchains", "/usr/share")
TEXT_MIN = 15 * 1000 * 1000


def html_files(root):
    """All *.html paths under root, as bytes, in byte-wise order."""
    found = []
    for dirpath, _dirs, files in os.walk(os.fsencode(root)):
        for name in files:
            if name.endswith(b".html"):
                path = os.path.join(dirpath, name)
                if os.path.isfile(path):
                    found.append(path)
    found.sort()
    return found


def write_real(path):
    files = html_files(RUST_DOC)[7::8] if os.path.isdir(RUST_DOC) else []
    source = f"every 8th .html file under {RUST_DOC}"
    repeat = False
    if not files:
        files = html_files(FALLBACK_DOC)
        source = f"all .html files under {FALLBACK_DOC}, repeated"
        repeat = True
    if not files:
        sys.exit("make-inputs: no HTML files found for the real input")
    total = 0
    used = 0
    cut = None
    with open(path, "wb") as out:
        while total < TARGET:
            for name in files:
                with open(name, "rb") as f:
                    data = f.read()
                out.write(data)
                total += len(data)
                used += 1
                if cut is None and total >= PREFIX:
                    cut = total
                if total >= TARGET:
                    break
            if not repeat:
                break
    if total < TARGET:
        sys.exit(f"make-inputs: only {total} bytes from {source}")
    return f"{source}: {used} files", cut, b""


WORDS = (
    "the quick brown fox jumps over lazy dog text plain convert stream "
    "buffer stage entity comment anchor table cell line page"
).split()
ENTITIES = (
    "&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&eacute;", "&copy;",
    "&uuml;", "&szlig;", "&#233;", "&#xE9;", "&#x263A;", "&#65;", "&#160;",
    "&bogus;", "&zzz;", "&AMP;", "&#99999;", "& ", "&noend",
)
INLINE = ("b", "i", "em", "strong", "code", "span", "tt", "u")


def block(rng):
    """One random block of markup, a few hundred bytes to a few KiB."""
    kind = rng.randrange(8)
    parts = []
    if kind == 0:
        parts.append(f"<!-- comment {rng.randrange(10**6)} <p> & -- not a tag -->\n")
    if kind == 1:
        parts.append("<!--\n" + " ".join(rng.choices(WORDS, k=40)) + "\n-->")
    if kind == 2:
        # One long line: no line break for several KiB.
        parts.append("<p>")
        for _ in range(rng.randrange(200, 600)):
            parts.append(rng.choice(WORDS) + rng.choice(ENTITIES) + " ")
        parts.append("</p>\n")
        return "".join(parts)
    if kind == 3:
        parts.append("<ul>\n")
        for n in range(rng.randrange(3, 10)):
            parts.append(
                f'<li><a href="http://example.org/{n}/{rng.choice(WORDS)}.html"'
                f' title="{rng.choice(WORDS)}">{rng.choice(WORDS)}'
                f"{rng.choice(ENTITIES)}{rng.choice(WORDS)}</a></li>\n"
            )
        parts.append("</ul>\n")
        return "".join(parts)
    if kind == 4:
        parts.append("<table border=1>\r\n")
        for _ in range(rng.randrange(2, 6)):
            cells = "".join(f"<td>{rng.choice(WORDS)}{rng.choice(ENTITIES)}</td>" for _ in range(4))
            parts.append(f"<tr>{cells}</tr>\r\n")
        parts.append("</table>\r\n")
        return "".join(parts)
    parts.append("<p>")
    for _ in range(rng.randrange(10, 40)):
        r = rng.randrange(10)
        word = rng.choice(WORDS)
        if r < 3:
            tag = rng.choice(INLINE)
            parts.append(f"<{tag}>{word}</{tag}> ")
        elif r < 6:
            parts.append(word + rng.choice(ENTITIES) + " ")
        elif r < 7:
            parts.append(f'<a href="#{word}{rng.randrange(1000)}">{word}</a> ')
        elif r < 8:
            parts.append(word + "<br>\n")
        elif r < 9:
            parts.append(f"<!-- {word} -->")
        else:
            parts.append(word + "\n")
    parts.append("</p>\n")
    return "".join(parts)


def write_synthetic(path):
    rng = random.Random(20240601)
    # A pool of distinct blocks, then a seeded sequence of them: fast to make
    # and without a short period.
    pool = [block(rng).encode("ascii") for _ in range(4096)]
    head = b"<html><head><title>synthetic</title></head><body>\n"
    tail = b"</body></html>\n"
    total = len(head) + len(tail)
    chunks = [head]
    cut = None
    while True:
        piece = pool[rng.randrange(len(pool))]
        if total + len(piece) > TARGET:
            break
        chunks.append(piece)
        total += len(piece)
        if cut is None and total - len(tail) >= PREFIX:
            cut = total - len(tail)
    chunks.append(tail)
    with open(path, "wb") as out:
        out.write(b"".join(chunks))
    return "generated, seed 20240601", cut, tail


def largest_page():
    """The largest .html file under TEXT_ROOTS as (size, path), or None."""
    best = None
    for root in TEXT_ROOTS:
        for path in html_files(root):
            try:
                size = os.path.getsize(path)
            except OSError:
                continue
            if best is None or size > best[0] or (size == best[0] and path < best[1]):
                best = (size, path)
    return best


def write_text(path):
    best = largest_page()
    if best and best[0] >= TEXT_MIN:
        with open(best[1], "rb") as f, open(path, "wb") as out:
            out.write(f.read())
        return f"the largest .html page found: {os.fsdecode(best[1])}", None, b""
    rng = random.Random(20240602)
    parts = [b"<html><head><title>text</title></head><body>\n"]
    total = 0
    while total < 16 * 1024 * 1024:
        words = " ".join(rng.choices(WORDS, k=rng.randrange(200, 2000)))
        piece = f"<p>{words}</p>\n".encode("ascii")
        parts.append(piece)
        total += len(piece)
    parts.append(b"</body></html>\n")
    with open(path, "wb") as out:
        out.write(b"".join(parts))
    return "generated text-heavy page, seed 20240602", None, b""


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-inputs.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    makers = (("real.html", write_real), ("synthetic.html", write_synthetic),
              ("text.html", write_text))
    for name, make in makers:
        path = os.path.join(outdir, name)
        tmp = path + ".part"
        source, cut, tail = make(tmp)
        os.replace(tmp, path)
        print(f"{name} {source}")
        if cut is None:
            continue
        with open(path, "rb") as f:
            start = f.read(cut)
        with open(path.replace(".html", "-8mib.html"), "wb") as out:
            out.write(start + tail)


if __name__ == "__main__":
    main()
