/*
 * Closes the held descriptor once; -1 marks that none is held.
 */
#include <lorquin/os/file_descriptor.h>

#include <unistd.h>

namespace Lorquin {

void FileDescriptor::Reset() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace Lorquin
