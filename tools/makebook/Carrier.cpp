/*
 * Builds a 24-bit BMP landscape and hides a password in it, one byte per record, at positions that
 * CarrierLayout fixes. Picture draws the image and writes the standard BMP file and info headers
 * in little-endian form. MakeCarrier then overwrites one byte in each record, either with an
 * encoded password character or with the reference byte, which carries nothing. A password that is
 * not fully placed once the records run out is refused.
 */
#include "tools/makebook/Carrier.h"

#include "book/CarrierLayout.h"
#include "tools/makebook/EMakebookError.h"

namespace makebook {

namespace cl = book::carrier;

namespace {

// BMP header fields are little-endian; Put16 and Put32 write the low byte first.
void Put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void Put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The record number cycles through kPositions, so records beyond the table's size reuse its
// positions in order.
int PositionOf(int record)
{
    return cl::kPositions[size_t(record) % cl::kPositions.size()];
}

// A small landscape: sky, sun, hills. Rows are stored bottom-up, BGR.
QByteArray Picture()
{
    const int w = cl::kImageWidth;
    const int h = cl::kImageHeight;
    // The file size is the header area plus one padded row of kRowBytes for each image row.
    const int size = cl::kPixelDataOffset + cl::kRowBytes * h;
    QByteArray b(size, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, quint32(size));
    Put32(b, 10, quint32(cl::kPixelDataOffset));
    // These are the info-header fields: size 40, width, positive height (bottom-up rows), 1 plane,
    // 24 bits, image size and resolution. Compression is left at 0, meaning uncompressed.
    Put32(b, 14, 40);
    Put32(b, 18, quint32(w));
    Put32(b, 22, quint32(h));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, quint32(cl::kRowBytes * h));
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    for (int y = 0; y < h; ++y) {      // y counts from the top
        // Row y from the top is stored at h-1-y, because a BMP with a positive height stores its
        // last row first.
        const int row = cl::kPixelDataOffset + (h - 1 - y) * cl::kRowBytes;
        for (int x = 0; x < w; ++x) {
            int r = 90 + y, g = 150 + y / 2, bl = 235;
            const int dx = x - 118, dy = y - 28;
            // Pixels within 14 of (118, 28) form the sun disc.
            if (dx * dx + dy * dy < 14 * 14) {
                r = 255; g = 220; bl = 90;
            }
            // For example, at x = 90: 630 % 23 = 9, 9/4 = 2, and the dip is 30*30/90 = 10, so hill
            // = 78 + 2 - 10 = 70 and rows below 70 are ground.
            const int hill = 78 + (x * 7 % 23) / 4 - (x > 60 && x < 120 ? (x - 60) * (120 - x) / 90 : 0);
            if (y > hill) {
                r = 40 + (x * 3 + y) % 30; g = 120 + (x + y * 2) % 50; bl = 50;
            }
            b[row + x * 3] = char(bl);
            b[row + x * 3 + 1] = char(g);
            b[row + x * 3 + 2] = char(r);
        }
    }
    return b;
}

} // namespace

// Records are filled in order while next walks through the password; an empty password is refused
// before any drawing.
QByteArray MakeCarrier(const QByteArray &password)
{
    if (password.isEmpty())
        throw EMakebookError(QStringLiteral("the password is empty"));
    QByteArray bmp = Picture();
    qsizetype next = 0;
    for (int r = 0; r < cl::kRecordCount; ++r) {
        const int p = PositionOf(r);
        const quint8 ref = cl::kReference[size_t(p - 1)];
        quint8 byte = ref; // equal to the reference: the record adds nothing
        if (next < password.size()) {
            // The stored byte is the character minus the position, modulo 256. For example, 'A'
            // (0x41) at position 3 gives 0x3E, and 0x01 at position 3 wraps to 0xFE. When the
            // result equals the reference byte, the character waits for a later record.
            const quint8 wanted = quint8(quint8(password[next]) - p);
            if (wanted != ref) {
                byte = wanted;
                ++next;
            }
        }
        // Each record overwrites exactly one byte, at offset p-1 within the record, so the rest of
        // the picture stays as drawn.
        bmp[qsizetype(cl::kStartOffset) + qsizetype(r) * cl::kRecordSize + p - 1] = char(byte);
    }
    // If records ran out before every character was placed, the password is refused instead of
    // being cut short.
    if (next < password.size())
        throw EMakebookError(QStringLiteral("the password is too long for the carrier picture "
                                            "(at most %1 characters always fit)")
                                 .arg(cl::kRecordCount / 2));
    return bmp;
}

} // namespace makebook
