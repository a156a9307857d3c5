#pragma once

#include <QByteArray>
#include <QString>

namespace dvx {

// A file written whole or not at all: the bytes go to a new file beside the one named, made for
// this writing alone, which takes the name only at commit(). Until then, and when the writing
// fails or is given up, the file of that name stays exactly as it was, and the new file is
// removed when the ReplacingFile goes. A name that is not a plain file (a device, a pipe) is
// written in place; a link is followed. The new file gets the permissions of the file it
// replaces.
//
// Every failure throws a SystemError with the system's reason.
class ReplacingFile {
public:
    // Creates the new file. A file of that name that may not be written is refused here, as
    // opening it for writing would be ("File access denied").
    explicit ReplacingFile(const QString& fileName);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where the bytes are written; owned by the ReplacingFile.
    int descriptor() const { return descriptor_; }
    // Puts the written bytes on the disk and gives the new file the name.
    void commit();

private:
    void createBeside(unsigned mode);
    void closeDescriptor();

    QByteArray target_;
    QByteArray written_; // the new file's name; empty when written in place
    int descriptor_ = -1;
    bool committed_ = false;
};

} // namespace dvx
