/* The limit the benchmark compares with: a one-pass state machine over
 * read() blocks of 1 MiB that looks at every byte once, drops every byte from
 * '<' to the next '>' and writes the rest to standard output.
 *
 *   strip FILE
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { kBlock = 1 << 20 };

static int writeAll(const char* data, size_t size) {
    while (size > 0) {
        ssize_t done = write(1, data, size);
        if (done < 0) return -1;
        data += done;
        size -= (size_t)done;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: strip FILE\n", stderr);
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    static unsigned char in[kBlock], out[kBlock];
    int inTag = 0;
    ssize_t count;
    while ((count = read(fd, in, kBlock)) > 0) {
        size_t kept = 0;
        for (ssize_t i = 0; i < count; ++i) {
            unsigned char byte = in[i];
            if (inTag) {
                if (byte == '>') inTag = 0;
            } else if (byte == '<') {
                inTag = 1;
            } else {
                out[kept++] = byte;
            }
        }
        if (writeAll((const char*)out, kept) != 0) return 1;
    }
    return count < 0 ? 1 : 0;
}
