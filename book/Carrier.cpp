/*
 * Reads back the characters hidden in the carrier picture's records, either from bytes already in
 * memory or from a file of which only the records' span is read. Both paths pass the records to
 * one decoding loop.
 */
#include "book/Carrier.h"

#include "book/CarrierLayout.h"

#include <QFile>

namespace book {

namespace {

// The records' whole span from kStartOffset: 8 bytes times 96 records, so 768 bytes.
constexpr qint64 kRecordsSize = qint64(carrier::kRecordSize) * carrier::kRecordCount;

// `records` holds exactly the kRecordCount records.
QByteArray DecodeRecords(const char *records)
{
    using namespace carrier;
    QByteArray password;
    for (int r = 0; r < kRecordCount; ++r) {
        // Positions cycle through the table, so record 5 looks at the byte named by kPositions[0]
        // again.
        const int position = kPositions[size_t(r) % kPositions.size()];
        const quint8 byte = quint8(records[qsizetype(r) * kRecordSize + position - 1]);
        if (byte != kReference[size_t(position - 1)])
            password.append(char(quint8(byte + position)));
    }
    return password;
}

} // namespace

QByteArray DecodeCarrier(const QByteArray &bmp)
{
    if (bmp.size() < carrier::kStartOffset + kRecordsSize)
        return QByteArray();
    return DecodeRecords(bmp.constData() + carrier::kStartOffset);
}

QByteArray ReadCarrierFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(carrier::kStartOffset))
        return QByteArray();
    const QByteArray records = file.read(kRecordsSize);
    if (records.size() != kRecordsSize)
        return QByteArray();
    return DecodeRecords(records.constData());
}

} // namespace book
