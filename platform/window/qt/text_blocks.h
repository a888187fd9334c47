#pragma once
// How the editor's lines lie in the blocks of its QTextDocument. Laying out
// a block costs time in proportion to its length, and every block costs
// memory and time on a load, so a block is neither one line nor one long
// line:
//   - up to kLinesPerBlock short lines share a block, joined by U+2028 (a
//     line separator, which Qt shows as a line break);
//   - a line longer than kBlockCharacters is cut into blocks of about
//     kPieceCharacters; each block that goes on the line of the block
//     before it carries the continuation mark and has no line end before
//     it. Without word wrap each piece is one row of the view, and every
//     row in sight is laid out whole, so pieces are shorter than groups.
// So a line end is U+2028, U+2029 or a block end not followed by a
// continuation, and every reader of the text goes through plainText.
// Blocks that editing makes (typed or pasted line ends) need not follow the
// grouping; the caps are what a load gives, not an invariant.

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <functional>
#include <string_view>
#include <vector>

class QTextCursor;
class QTextDocument;

constexpr int kLinesPerBlock = 64;
constexpr qsizetype kBlockCharacters = 4096;
constexpr qsizetype kPieceCharacters = 1024;

// A block of a text to be inserted: text[start, start + length), which goes
// on the line before it when continuation is set.
struct BlockSpan {
    qsizetype start;
    qsizetype length;
    bool continuation;
};

// Cuts text (LF line ends) into blocks as above; the line ends inside a
// span are those that stay inside its block. The first span has no break
// before it. Bytes or characters alike: a blank is ' ' in both.
std::vector<BlockSpan> splitIntoBlocks(QStringView text);
std::vector<BlockSpan> splitIntoBlocks(std::string_view text);

// A span's characters as a block holds them: every LF as U+2028.
QString withLineSeparators(QString text);

// Inserts spans [first, last) at the cursor, the characters of span i given
// by textOf(i), with U+2028 for LF (withLineSeparators). The span at index 0
// goes into the cursor's block; every other one begins a block of its own.
void insertBlocks(QTextCursor& cursor, const std::vector<BlockSpan>& spans, size_t first,
                  size_t last, const std::function<QString(size_t span)>& textOf);

// Inserts text (LF line ends) at the cursor, grouped as on a load, as one
// undoable change; the cursor ends behind it.
void insertLines(QTextCursor& cursor, const QString& text);

bool isContinuation(const QTextBlock& block);
// Gives the cursor's block the continuation mark or takes it away.
void setContinuation(QTextCursor& cursor, bool continuation);

// The characters between document positions from and to, every line end as
// LF.
QString plainText(const QTextDocument& document, int from, int to);

// The document positions of the start and the end (before its line end) of
// the line that holds position.
int lineStart(const QTextDocument& document, int position);
int lineEnd(const QTextDocument& document, int position);

// The document position where line number line starts (past the last
// line: the start of the last line).
int lineStartPosition(const QTextDocument& document, unsigned long line);

// An insertion point of the text (every line end one character) as a
// document position: each continuation block adds one. Past the end: the
// end.
int documentPosition(const QTextDocument& document, unsigned long textPosition);
