#pragma once
// Keeps the continuation marks of a document's blocks (text_blocks.h) right
// across edits. When a removal starts at the start of a block and runs past
// its end, Qt drops that block and keeps the format of the block where the
// removal ends, so the surviving block would take that block's mark: the
// line end before the removal would vanish, or one would appear. A block
// that starts where a change starts starts there before and after it (the
// text before is untouched), so it keeps the mark it had; the keeper holds
// where the marked blocks start to know it.

#include <QMetaObject>
#include <vector>

class QTextDocument;

class ContinuationKeeper {
  public:
    // Follows document's changes from now on; document holds no mark yet.
    explicit ContinuationKeeper(QTextDocument* document);
    ~ContinuationKeeper();
    ContinuationKeeper(const ContinuationKeeper&) = delete;
    ContinuationKeeper& operator=(const ContinuationKeeper&) = delete;

  private:
    void documentChanged(int position, int removed, int added);

    QTextDocument* document_;
    // The positions of the marked blocks, ascending.
    std::vector<int> starts_;
    QMetaObject::Connection connection_;
};
