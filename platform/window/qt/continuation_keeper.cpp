#include "platform/window/qt/continuation_keeper.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/window/qt/text_blocks.h"

ContinuationKeeper::ContinuationKeeper(QTextDocument* document) : document_(document) {
    connection_ = QObject::connect(document, &QTextDocument::contentsChange, document,
                                   [this](int position, int removed, int added) {
                                       documentChanged(position, removed, added);
                                   });
}

// The document may outlive the keeper (the widget's members go first).
ContinuationKeeper::~ContinuationKeeper() {
    QObject::disconnect(connection_);
}

void ContinuationKeeper::documentChanged(int position, int removed, int added) {
    auto first = std::upper_bound(starts_.begin(), starts_.end(), position);
    bool wasContinuation = first != starts_.begin() && *(first - 1) == position;
    // The marks in the changed range are read afresh; those behind it move.
    auto behind = std::upper_bound(first, starts_.end(), position + removed);
    size_t at = static_cast<size_t>(first - starts_.begin());
    starts_.erase(first, behind);
    for (auto start = starts_.begin() + static_cast<std::ptrdiff_t>(at); start != starts_.end();
         ++start)
        *start += added - removed;
    std::vector<int> fresh;
    QTextBlock block = document_->findBlock(position);
    for (QTextBlock next = block.next(); next.isValid() && next.position() <= position + added;
         next = next.next()) {
        if (isContinuation(next)) fresh.push_back(next.position());
    }
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), fresh.begin(), fresh.end());

    if (block.position() != position || isContinuation(block) == wasContinuation) return;
    // Part of the change that made the wrong mark, so one undo takes both.
    QTextCursor cursor(block);
    cursor.joinPreviousEditBlock();
    setContinuation(cursor, wasContinuation);
    cursor.endEditBlock();
}
