#pragma once
// Small POSIX helpers shared by the platform: every call retried on EINTR.

#include <cstddef>
#include <string>

// open(2), retried on EINTR; answers the descriptor or -1 with errno set.
int openRetrying(const char* path, int flags, int mode = 0);

// Writes all size bytes; false (errno set) when a write fails. A descriptor
// that is non-blocking is waited on until it takes more, so a pipe gets every
// byte. A write to a pipe without a reader fails with EPIPE, and one past the
// file size limit with EFBIG, without the signal that would end the process.
bool writeAll(int fd, const void* data, size_t size);

// read(2) into buffer, retried on EINTR; answers the count, 0 at the end, -1 on error.
long readSome(int fd, void* buffer, size_t size);

// Reads from fd to its end into bytes; answers 0 or the errno of the failure.
int readAll(int fd, std::string& bytes);
