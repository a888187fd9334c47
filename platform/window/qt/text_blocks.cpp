/*
 * Cuts text with LF line ends into document blocks and maps positions and lines between the two.
 * splitIntoBlocks chooses the spans, and insertBlocks writes them with a mark in the format of
 * each block that goes on its predecessor's line. The reading functions look at that mark, because
 * the boundary before a continuation takes one document position but stands for no character of
 * the text. A line separator is as long as the LF it replaces, so offsets inside a span stay
 * valid.
 */
#include "platform/window/qt/text_blocks.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/window/qt/editor_widget.h"

namespace {

// The mark is the property's presence, not its value, so it is removed by clearing the property,
// not by setting false.
constexpr int kContinuationProperty = QTextFormat::UserProperty + 1;

QTextBlockFormat blockFormat(bool continuation) {
    QTextBlockFormat format;
    if (continuation) format.setProperty(kContinuationProperty, true);
    return format;
}

bool isLineSeparator(QChar character) {
    return character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

bool isHighSurrogate(QChar character) {
    return character.isHighSurrogate();
}

bool isHighSurrogate(char) {
    return false;
}

// Where a line's piece that starts at start and may hold up to length
// characters is cut: after a blank in its last eighth where there is one,
// so that wrapped text breaks between words; never inside a surrogate pair.
template <class Text>
qsizetype cutPoint(Text text, qsizetype start, qsizetype length) {
    qsizetype end = start + length;
    // For start 0 and length 1024 this tries the cuts 1024 down to 897. The blank stays at the end
    // of the earlier piece. The text must hold at least length characters from start.
    for (qsizetype at = end; at > end - length / 8; --at) {
        if (text[at - 1] == ' ') return at;
    }
    // The whole pair moves to the next piece.
    if (isHighSurrogate(text[end - 1])) --end;
    return end;
}

qsizetype findLineFeed(QStringView text, qsizetype from) {
    return text.indexOf(QLatin1Char('\n'), from);
}

qsizetype findLineFeed(std::string_view text, qsizetype from) {
    size_t at = text.find('\n', static_cast<size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}

// Builds the spans of splitIntoBlocks: the block being filled runs from
// start_ to the line now being placed.
template <class Text>
class BlockSplitter {
  public:
    explicit BlockSplitter(Text text) : text_(text), size_(static_cast<qsizetype>(text.size())) {}

    std::vector<BlockSpan> split() {
        for (qsizetype line = 0;;) {
            qsizetype end = findLineFeed(text_, line);
            if (end < 0) end = size_;
            place(line, end);
            if (end == size_) break;
            endLine(end);
            line = end + 1;
        }
        // Runs for every text: an empty one gives a single empty span, and one that ends in LF
        // keeps its empty last line.
        spans_.push_back({start_, size_ - start_, continuation_});
        return std::move(spans_);
    }

  private:
    // Makes room for the line [line, end) in the block being filled.
    void place(qsizetype line, qsizetype end) {
        // A line of 5000 characters without blanks, at the start of a block, is cut once at 1024;
        // the remaining 3976 fit and stay whole. If earlier lines share the block, the first pass
        // closes it before this line and later passes cut the line itself.
        while (end - start_ > kBlockCharacters) {
            if (line > start_) {
                // Earlier lines fill the block: it ends before this line.
                closeBlock(line - 1, line, false);
            } else {
                qsizetype cut = cutPoint(text_, start_, kPieceCharacters);
                closeBlock(cut, cut, true);
            }
        }
    }

    void endLine(qsizetype at) {
        // lines_ includes the line just placed, so the 64th LF of a block closes it. That LF
        // belongs to no span, as the block break takes its place.
        if (lines_ < kLinesPerBlock) {
            ++lines_;
        } else {
            closeBlock(at, at + 1, false);
        }
    }

    // Ends the block at end; the next one starts at next.
    void closeBlock(qsizetype end, qsizetype next, bool nextContinues) {
        // continuation_ still describes the block being closed; it must be stored before it is
        // overwritten for the next one.
        spans_.push_back({start_, end - start_, continuation_});
        start_ = next;
        continuation_ = nextContinues;
        lines_ = 1;
    }

    Text text_;
    qsizetype size_;
    std::vector<BlockSpan> spans_;
    qsizetype start_ = 0;
    bool continuation_ = false;
    int lines_ = 1;
};

// Whether the block after block goes on block's last line.
bool nextContinues(const QTextBlock& block) {
    QTextBlock next = block.next();
    return next.isValid() && isContinuation(next);
}

}  // namespace

std::vector<BlockSpan> splitIntoBlocks(QStringView text) {
    return BlockSplitter<QStringView>(text).split();
}

std::vector<BlockSpan> splitIntoBlocks(std::string_view text) {
    return BlockSplitter<std::string_view>(text).split();
}

QString withLineSeparators(QString text) {
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

void insertBlocks(QTextCursor& cursor, const std::vector<BlockSpan>& spans, size_t first,
                  size_t last, const std::function<QString(size_t span)>& textOf) {
    // One change for the layout: a change within one block would be laid
    // out at once, block by block.
    cursor.beginEditBlock();
    for (size_t i = first; i < last; ++i) {
        const BlockSpan& span = spans[i];
        // A call with first above 0 opens a new block even for its first span, so a text can be
        // inserted in several calls.
        if (i > 0) cursor.insertBlock(blockFormat(span.continuation), cursor.charFormat());
        if (span.length > 0) cursor.insertText(textOf(i));
    }
    cursor.endEditBlock();
}

void insertLines(QTextCursor& cursor, const QString& text) {
    std::vector<BlockSpan> spans = splitIntoBlocks(QStringView(text));
    // Edit blocks nest: this outer one joins the removal and the insertion, so a single undo
    // reverts both.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertBlocks(cursor, spans, 0, spans.size(), [&](size_t span) {
        return withLineSeparators(text.mid(spans[span].start, spans[span].length));
    });
    cursor.endEditBlock();
}

bool isContinuation(const QTextBlock& block) {
    return block.blockFormat().hasProperty(kContinuationProperty);
}

void setContinuation(QTextCursor& cursor, bool continuation) {
    // Starting from the present format keeps the block's other properties.
    QTextBlockFormat format = cursor.blockFormat();
    if (continuation) {
        format.setProperty(kContinuationProperty, true);
    } else {
        format.clearProperty(kContinuationProperty);
    }
    cursor.setBlockFormat(format);
}

QString plainText(const QTextDocument& document, int from, int to) {
    QString text;
    if (to <= from) return text;
    text.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        int start = block.position();
        int end = start + block.length() - 1;  // the block's separator
        int partFrom = std::max(from, start);
        int partTo = std::min(to, end);
        if (partTo > partFrom) text += block.text().mid(partFrom - start, partTo - partFrom);
        // The separator gives an LF only inside [from, to) and before a block that starts a line.
        // Blocks "ab" and continuation "cd" take positions 0 to 5 but answer "abcd". The last
        // block has a separator position too, but no line end.
        if (end < to && end >= from && !nextContinues(block) && block.next().isValid()) {
            text += QLatin1Char('\n');
        }
    }
    return withLineFeeds(std::move(text));
}

int lineStart(const QTextDocument& document, int position) {
    QTextBlock block = document.findBlock(position);
    int offset = position - block.position();
    for (;;) {
        QString text = block.text();
        for (int at = offset; at > 0; --at) {
            if (isLineSeparator(text[at - 1])) return block.position() + at;
        }
        // Without a line end before offset, an unmarked block starts the line itself; a
        // continuation sends the search to the end of the block before it.
        if (!isContinuation(block) || !block.previous().isValid()) return block.position();
        block = block.previous();
        offset = block.length() - 1;
    }
}

int lineEnd(const QTextDocument& document, int position) {
    QTextBlock block = document.findBlock(position);
    int offset = position - block.position();
    for (;;) {
        QString text = block.text();
        for (int at = offset; at < text.size(); ++at) {
            if (isLineSeparator(text[at])) return block.position() + at;
        }
        int end = block.position() + block.length() - 1;
        // The end of a block is the line's end unless a continuation follows, which is then
        // searched from its first character.
        if (!nextContinues(block)) return end;
        block = block.next();
        offset = 0;
    }
}

int lineStartPosition(const QTextDocument& document, unsigned long line) {
    int lastStart = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // line counts down at each line start passed, from 0 for the first line. A continuation
        // starts no line and is not counted, but separators inside it are.
        if (!isContinuation(block)) {
            if (line == 0) return block.position();
            --line;
            lastStart = block.position();
        }
        QString text = block.text();
        for (int at = 0; at < text.size(); ++at) {
            if (!isLineSeparator(text[at])) continue;
            if (line == 0) return block.position() + at + 1;
            --line;
            lastStart = block.position() + at + 1;
        }
    }
    return lastStart;
}

int documentPosition(const QTextDocument& document, unsigned long textPosition) {
    int continuations = 0;
    QTextBlock block = document.begin();
    for (; block.isValid(); block = block.next()) {
        if (isContinuation(block)) ++continuations;
        // The block's end in text positions. With "ab" and continuation "cd", text position 3 is
        // past the first end, 2, and within the second, 4, so it becomes document position 4.
        // Position 2 stays at the end of the first block.
        unsigned long end =
            static_cast<unsigned long>(block.position() + block.length() - 1 - continuations);
        if (textPosition <= end) return static_cast<int>(textPosition) + continuations;
    }
    // characterCount includes the last block's separator, so one less is the last place a cursor
    // can stand.
    return document.characterCount() - 1;
}
