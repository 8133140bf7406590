#include "catalog/StripPictureLoader.h"

#include "catalog/StripLayout.h"
#include "catalog/tmcolors.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/ReadQueries.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TReadConnection.h"
#include "platform/data/TReadStatement.h"
#include "platform/jpeg/TJPEGImage.h"

#include <QRegularExpression>

#include <algorithm>

namespace vitrane {

namespace {

constexpr char kPictureBytes[] = "select img from img where rowid=?";
// Each worker keeps the deciphered pages of its last pictures: a refill of the
// same page (every resize, every widening click refills the strip) reads them
// without deciphering them again. Enough for a few photographs of a few MB.
constexpr int kKeptPagesKiB = 16 * 1024;

// The plan with covering indexes read as the indexes they are: a statement
// that reads fewer columns may skip the table, but it walks the same index in
// the same order.
QStringList ComparablePlan(QStringList plan)
{
    for (QString &line : plan)
        line.replace(QStringLiteral("COVERING INDEX"), QStringLiteral("INDEX"));
    return plan;
}

} // namespace

std::vector<int> StripRows(int first, int count, bool backward)
{
    std::vector<int> rows;
    if (first < 1 || first > count)
        return rows;
    rows.push_back(first);
    while (int(rows.size()) < kStripSlots) {
        const int at = rows.back();
        if (!backward && at != count)
            rows.push_back(at + 1);
        else if (backward && at != 1)
            rows.push_back(at - 1);
        else
            break;
    }
    return rows;
}

TStripPictureLoader::TStripPictureLoader(platform::TADOConnection &connection)
    : file_(connection.FileName())
{
    for (int i = 0; i < kStripSlots; ++i) {
        workers_.push_back(std::make_unique<Worker>());
        workers_.back()->connection = platform::TReadConnection::Beside(connection, kKeptPagesKiB);
    }
    workers_.front()->keys = platform::TReadConnection::Beside(connection);
    try {
        for (int i = 0; i < kStripSlots; ++i)
            workers_[size_t(i)]->thread = std::thread([this, i] { Run(i); });
    } catch (...) {
        Stop(); // the threads that did start
        throw;
    }
}

void TStripPictureLoader::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto &worker : workers_) {
        if (worker->thread.joinable())
            worker->thread.join();
    }
}

TStripPictureLoader::~TStripPictureLoader()
{
    Stop();
    keys_.reset();
}

bool TStripPictureLoader::Ready()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !failed_ && opened_ == kStripSlots;
}

bool TStripPictureLoader::WaitReady()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || opened_ == kStripSlots; });
    return !failed_;
}

void TStripPictureLoader::Run(int index)
{
    Worker &self = *workers_[size_t(index)];
    // Only this thread touches the worker's connections until they are open.
    platform::TReadConnection &connection = *self.connection;
    bool open = false;
    try {
        connection.Open();
        if (self.keys)
            self.keys->Open();
        open = true;
    } catch (const std::exception &) {
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open)
            failed_ = true;
        else
            ++opened_;
        if (open && self.keys)
            keys_ = std::move(self.keys);
    }
    changed_.notify_all();
    if (!open)
        return;

    std::unique_ptr<platform::TReadStatement> pictureBytes;
    unsigned handled = 0;
    unsigned forgotten = 0;
    for (;;) {
        Job job;
        bool forget = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || self.job.generation != handled; });
            if (stopping_)
                return;
            job = self.job;
            handled = job.generation;
            forget = forgotten != forget_;
            forgotten = forget_;
        }
        if (forget)
            connection.ForgetPages();
        TStripPicture picture = Make(connection, pictureBytes, job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (self.job.generation == job.generation) {
                self.result = std::move(picture);
                self.doneGeneration = job.generation;
            }
        }
        changed_.notify_all();
    }
}

bool TStripPictureLoader::Dropped(const Job &job)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_ || job.generation != generation_ || job.slot >= droppedFrom_;
}

void TStripPictureLoader::Publish(const Job &job, THeader header, int width, int height)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Worker &worker = *workers_[size_t(job.slot)];
        worker.headerGeneration = job.generation;
        worker.header = header;
        worker.width = width;
        worker.height = height;
    }
    changed_.notify_all();
}

// The strip's own walk over the slots (FitToPanelWidth, UsedHeightAfter):
// a slot shows when every slot above it showed and did not stop the fill, and
// it fits below them; the first slot always shows.
bool TStripPictureLoader::WillShow(const Job &job, int width, int height)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] {
        if (stopping_ || job.generation != generation_)
            return true;
        for (int j = 0; j < job.slot; ++j) {
            if (workers_[size_t(j)]->headerGeneration != job.generation)
                return false;
        }
        return true;
    });
    if (stopping_ || job.generation != generation_ || job.slot >= droppedFrom_)
        return false;
    long long used = 0;
    for (int j = 0; j <= job.slot; ++j) {
        const Worker &above = *workers_[size_t(j)];
        const THeader header = j == job.slot ? THeader::Sized : above.header;
        if (header == THeader::Unknown)
            return true; // the strip reads that one itself: decode, to be safe
        if (header == THeader::EndsFill)
            return false;
        const int w = j == job.slot ? width : above.width;
        const int h = j == job.slot ? height : above.height;
        used = UsedHeightAfter(used, FitToPanelWidth(w, h, job.panelWidth).height);
        if (used >= job.panelHeight)
            return j == 0 && job.slot == 0; // a tall first picture shows alone
    }
    return true;
}

// Exactly the steps the strip takes on its own connection, in the same order,
// so that every error is the one it would have met.
TStripPicture TStripPictureLoader::Make(platform::TReadConnection &connection,
                                        std::unique_ptr<platform::TReadStatement> &pictureBytes,
                                        const Job &job)
{
    TStripPicture picture;
    QByteArray bytes;
    try {
        // Prepared at the first picture and kept for the next ones.
        if (!pictureBytes)
            pictureBytes =
                std::make_unique<platform::TReadStatement>(connection, QLatin1String(kPictureBytes));
        platform::TReadStatement &read = *pictureBytes;
        read.Reset();
        read.BindInt(1, job.key);
        if (!read.Step())
            throw platform::EDatabaseError(platform::EDatabaseError::Reason::Statement,
                                           QStringLiteral("No stored row %1.").arg(job.key));
        const std::string_view stored = read.Bytes(0);
        if (!stored.empty())
            bytes = QByteArray(stored.data(), qsizetype(stored.size()));
        read.Reset(); // releases the row's pages
    } catch (const std::exception &) {
        Publish(job, THeader::Unknown);
        return picture; // the strip reads it, and meets the error itself
    }
    picture.read = true;
    platform::TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(bytes);
    } catch (...) {
        Publish(job, THeader::EndsFill);
        picture.headerError = std::current_exception();
        return picture;
    }
    if (jpeg.Width() == 0) {
        Publish(job, THeader::EndsFill);
        return picture; // a field without bytes
    }
    jpeg.SetScale(DecodeScaleFor(jpeg.Width(), job.panelWidth));
    picture.scale = jpeg.Scale();
    picture.width = jpeg.Width();
    picture.height = jpeg.Height();
    Publish(job, THeader::Sized, picture.width, picture.height);

    // A picture the fill will not show is never decoded.
    if (!WillShow(job, picture.width, picture.height))
        return picture;
    // The slot's size, as the strip will find it when the picture is shown.
    TSlotSize size = FitToPanelWidth(picture.width, picture.height, job.panelWidth);
    if (job.slot == 0 && UsedHeightAfter(0, size.height) >= job.panelHeight)
        size = FitToPanelHeight(picture.width, picture.height, job.panelHeight);

    picture.decoded = true;
    try {
        picture.bitmap = jpeg.Bitmap();
    } catch (...) {
        picture.decodeError = std::current_exception();
        return picture;
    }
    // The image control sits inside the slot's two bevels.
    const QSize control(size.width - 4, size.height - 4);
    if (!Dropped(job)) {
        picture.smoothSize = control;
        picture.smooth = ResampleBitmap(picture.bitmap, control.width(), control.height());
    }
    return picture;
}

bool TStripPictureLoader::KeysFor(const QString &pictureSql, const std::vector<int> &rows,
                                  std::vector<qint64> &keys)
{
    if (!keys_)
        return false;
    if (pictureSql != checkedSql_) {
        // The section road's form: every column of conn joined with img.
        static const QRegularExpression form(
            QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+conn\\s*,\\s*img\\s+where\\s"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = form.match(pictureSql);
        if (!match.hasMatch())
            return false;
        const QString keySql = QStringLiteral("select img.rowid from conn,img where ")
                               + pictureSql.mid(match.capturedEnd());
        try {
            // The field "img" must be the picture table's: conn has none.
            if (platform::Compiles(*keys_, QStringLiteral("select img from conn")))
                return false;
            if (ComparablePlan(platform::Plan(*keys_, keySql))
                != ComparablePlan(platform::Plan(*keys_, pictureSql)))
                return false;
        } catch (const std::exception &) {
            return false;
        }
        checkedSql_ = pictureSql;
        keySql_ = keySql;
    }
    const int last = *std::max_element(rows.begin(), rows.end());
    std::vector<qint64> all;
    try {
        all = platform::Integers(*keys_, keySql_, last);
    } catch (const std::exception &) {
        return false;
    }
    if (int(all.size()) < last)
        return false;
    keys.clear();
    for (int row : rows)
        keys.push_back(all[size_t(row - 1)]);
    return true;
}

bool TStripPictureLoader::Start(const QString &pictureSql, const std::vector<int> &rows,
                                int panelWidth, int panelHeight)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++generation_; // drops what an earlier fill left
        if (failed_ || opened_ != kStripSlots)
            return false;
    }
    if (rows.empty() || int(rows.size()) > kStripSlots
        || *std::min_element(rows.begin(), rows.end()) < 1)
        return false;
    std::vector<qint64> keys;
    if (!KeysFor(pictureSql, rows, keys))
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        droppedFrom_ = 1 << 30;
        for (size_t i = 0; i < keys.size(); ++i) {
            Worker &worker = *workers_[i];
            worker.job = Job{generation_, keys[i], int(i), panelWidth, panelHeight};
            worker.result = TStripPicture();
        }
    }
    changed_.notify_all();
    return true;
}

TStripPicture TStripPictureLoader::Take(int slot)
{
    std::unique_lock<std::mutex> lock(mutex_);
    Worker &worker = *workers_[size_t(slot)];
    if (worker.job.generation != generation_)
        return {};
    changed_.wait(lock, [&] { return worker.doneGeneration == generation_; });
    return std::move(worker.result);
}

void TStripPictureLoader::ForgetPages()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++forget_;
}

void TStripPictureLoader::Drop(int slot)
{
    std::lock_guard<std::mutex> lock(mutex_);
    droppedFrom_ = std::min(droppedFrom_, slot);
}

} // namespace vitrane
