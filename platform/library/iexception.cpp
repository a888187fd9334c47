/*
 * Keeps an exception's texts oldest first and reads them back newest first, so handlers can add
 * context cheaply at the end.
 */
#include "platform/library/iexception.h"

#include <cstring>

IException::IException(std::string text, unsigned long errorId) : errorId_(errorId) {
    texts_.push_back(std::move(text));
}

IException& IException::appendText(std::string text) {
    texts_.push_back(std::move(text));
    return *this;
}

const char* IException::text(unsigned long index) const {
    if (index >= texts_.size()) return "";
    // With three texts, index 0 reads element 2 and index 2 reads element 0.
    return texts_[texts_.size() - 1 - index].c_str();
}

IAccessError accessErrorFromErrno(const std::string& call, int errnoValue) {
    return IAccessError(call + ": " + std::strerror(errnoValue),
                        static_cast<unsigned long>(errnoValue));
}
