/*
 * Reads and writes log-file records in whole 208-byte units. The file reader keeps a buffer of
 * records, slides a record cut off by the end of a read to the front, and reads until a whole
 * record is present or the file ends. The memory reader copies each record out of a span of bytes.
 * The writer hands out buffer slots to be filled in place and writes the buffer to its descriptor
 * when it is full, at close() and at destruction. It closes the descriptor only when it opened it
 * itself.
 */
#include "store/logfile/record_file.h"

#include "base/conversion_error.h"
#include "store/logfile/system_error_text.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dvx {

namespace {

// Whole records per buffer: about 64 KiB.
constexpr std::size_t kBufferRecords = 315;
// 208 × 315 = 65 520 bytes, just under 64 KiB, and always a whole number of records.
constexpr std::size_t kBufferSize = kLogRecordSize * kBufferRecords;

static_assert(sizeof(LogRecordBytes) == kLogRecordSize, "records lie next to each other");

[[noreturn]] void throwSystemError() {
    throw SystemError(errno);
}

} // namespace

Error readBeyondEndOfFile() {
    return Error(QStringLiteral("Read beyond end of file"));
}

LogRecordFileReader::LogRecordFileReader(int descriptor)
    : descriptor_(descriptor),
      records_(std::make_unique_for_overwrite<LogRecordBytes[]>(kBufferRecords)) {}

LogRecordFileReader::~LogRecordFileReader() {
    ::close(descriptor_);
}

void LogRecordFileReader::fill() {
    // At least one whole record is already buffered, so no read is made.
    if (end_ - begin_ >= kLogRecordSize)
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(records_.get());
    // At most 207 unread bytes remain here. Moving them to the front keeps every later record
    // starting at a multiple of 208 bytes, so next() can return an array element.
    std::copy(bytes + begin_, bytes + end_, bytes);
    end_ -= begin_;
    begin_ = 0;
    // A read may return fewer bytes than asked, so reading goes on until one whole record is
    // buffered. A return of 0 is the end of the file and may leave a partial tail behind.
    while (end_ < kLogRecordSize) {
        const ssize_t got = ::read(descriptor_, bytes + end_, kBufferSize - end_);
        if (got == 0)
            return;
        if (got < 0) {
            // An interrupted read is simply tried again; any other failure throws with the
            // system's error text.
            if (errno == EINTR)
                continue;
            throwSystemError();
        }
        end_ += static_cast<std::size_t>(got);
    }
}

const LogRecordBytes* LogRecordFileReader::next() {
    fill();
    if (begin_ == end_)
        return nullptr;
    // Between 1 and 207 bytes are left, which is a record cut short by the end of the file.
    if (end_ - begin_ < kLogRecordSize)
        throw readBeyondEndOfFile();
    // Records are taken whole from the first byte, so each begins at a record's place.
    const LogRecordBytes* record = &records_[begin_ / kLogRecordSize];
    begin_ += kLogRecordSize;
    return record;
}

const LogRecordBytes* LogRecordMemoryReader::next() {
    if (bytes_.empty())
        return nullptr;
    if (bytes_.size() < kLogRecordSize)
        throw readBeyondEndOfFile();
    // The record is copied into record_, which stays unchanged until next() is called again, as
    // the source's contract requires.
    std::copy_n(bytes_.begin(), kLogRecordSize, record_.begin());
    bytes_ = bytes_.subspan(kLogRecordSize);
    return &record_;
}

LogRecordFileWriter::LogRecordFileWriter(const QString& fileName)
    : descriptor_(::open(QFile::encodeName(fileName).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (descriptor_ < 0)
        throwSystemError();
    buffer_ = std::make_unique_for_overwrite<LogRecordBytes[]>(kBufferRecords);
}

LogRecordFileWriter::LogRecordFileWriter(Borrowed file)
    : descriptor_(file.descriptor), owned_(false),
      buffer_(std::make_unique_for_overwrite<LogRecordBytes[]>(kBufferRecords)) {}

LogRecordFileWriter::~LogRecordFileWriter() {
    // After close() the descriptor is -1, so nothing is flushed or closed a second time.
    if (descriptor_ < 0)
        return;
    try {
        flush();
    } catch (const Error&) {
        // The failure that ended the writing is the one reported.
    }
    if (owned_)
        ::close(descriptor_);
}

void LogRecordFileWriter::write(const LogRecordBytes& record) {
    next() = record;
}

LogRecordBytes& LogRecordFileWriter::next() {
    // A slot handed out earlier is reused once the buffer is flushed, which is why next()'s record
    // must be filled before the writer is used again.
    if (buffered_ == kBufferRecords)
        flush();
    return buffer_[buffered_++];
}

void LogRecordFileWriter::flush() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.get());
    const std::size_t size = buffered_ * kLogRecordSize;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(descriptor_, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            // The buffered records are dropped before throwing, so the destructor's flush does not
            // try to write them again.
            buffered_ = 0;
            throwSystemError();
        }
        done += static_cast<std::size_t>(put);
    }
    buffered_ = 0;
}

void LogRecordFileWriter::close() {
    flush();
    const int descriptor = descriptor_;
    // The writer is marked closed before ::close, so even when ::close fails the destructor
    // neither flushes nor closes the descriptor again.
    descriptor_ = -1;
    if (owned_ && ::close(descriptor) != 0)
        throwSystemError();
}

} // namespace dvx
