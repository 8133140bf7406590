#pragma once
// A growable byte buffer with a read/write position: the memory stream the
// programs copy blobs into, decipher and load documents from.

#include <QByteArray>
#include <cstdint>

namespace platform {

class TMemoryStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

    qint64 Size() const { return bytes_.size(); }
    qint64 Position() const { return pos_; }
    // Clamped to [0, Size()].
    void SetPosition(qint64 pos);

    // Reads up to n bytes from the position; returns how many were read.
    qint64 Read(void *dst, qint64 n);
    // Writes n bytes at the position, growing the buffer as needed.
    void Write(const void *src, qint64 n);
    void Clear();

    const QByteArray &Bytes() const { return bytes_; }
    QByteArray &Bytes() { return bytes_; }

private:
    QByteArray bytes_;
    qint64 pos_ = 0;
};

} // namespace platform
