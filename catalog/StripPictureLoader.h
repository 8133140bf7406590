#pragma once
// The picture strip's pictures read and decoded ahead, all at once, on worker
// threads, each on its own read-only connection to the catalogue's database
// (opened once, in the background, and kept warm): reading the store and
// decoding no longer wait for each other or for the slot above. The
// connections share the main connection's lock, so the file stays locked
// while they live. The strip
// then takes the results slot by slot, in its own order, and puts them on
// screen exactly as it would have made them itself.
//
// The workers touch only bytes, TJPEGImage and QImage (decoding and
// resampling); every control stays with the GUI thread.
//
// Rows are found by their key in the picture table, through a statement of the
// same FROM and WHERE as the strip's query that reads only the keys; it is
// used only when the engine plans it as it plans the strip's query (so the
// rows come in the same order). Whenever anything here cannot serve a fill
// (connections not open yet or failed, a query of another form, rows that do
// not match), the strip reads and decodes as before, on its own connection.

#include "platform/jpeg/JPEGDecoder.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class TADOConnection;
class TReadConnection;
class TReadStatement;
} // namespace platform

namespace vitrane {

// The records a fill shows at most, slot by slot, when the first slot shows
// record `first` of `count` and the strip walks backward or forward.
std::vector<int> StripRows(int first, int count, bool backward);

// One slot's picture as a worker made it.
struct TStripPicture {
    // False when the worker could not read the row: the strip reads it itself.
    bool read = false;
    // Thrown by loading the picture's header; then nothing below is set.
    std::exception_ptr headerError;
    int width = 0; // at `scale`; 0 for a field without bytes
    int height = 0;
    platform::TJPEGScale scale = platform::TJPEGScale::jsFullSize;
    // False when the picture was not decoded (the strip decodes it itself).
    bool decoded = false;
    std::exception_ptr decodeError; // thrown by decoding
    QImage bitmap;                  // the decoded picture
    // The resampled copy for a slot whose image control is smoothSize: null
    // when the resampling failed; smoothSize empty when it was not made.
    QSize smoothSize;
    QImage smooth;
};

class TStripPictureLoader {
public:
    // Takes what the workers' connections need from `connection` (connected;
    // else throws EDatabaseError) and starts the workers, which open them in
    // the background.
    explicit TStripPictureLoader(platform::TADOConnection &connection);
    // Waits for the workers' current pictures, then closes everything.
    ~TStripPictureLoader();
    TStripPictureLoader(const TStripPictureLoader &) = delete;
    TStripPictureLoader &operator=(const TStripPictureLoader &) = delete;

    const QString &FileName() const { return file_; }
    // True once every connection is open; false while they open and for good
    // when one failed.
    bool Ready();
    // Waits until the connections are open or have failed; returns Ready().
    bool WaitReady();

    // Starts the pictures of records `rows` (1-based, in the order of the
    // query `pictureSql`), slot by slot, for a picture panel panelWidth x
    // panelHeight. False when the loader cannot serve this fill; results of an
    // earlier Start are dropped.
    bool Start(const QString &pictureSql, const std::vector<int> &rows, int panelWidth,
               int panelHeight);
    // Slot `slot` (0-based) of the last Start, once its worker is done.
    TStripPicture Take(int slot);
    // The pictures of the last Start from `slot` on will not be shown: their
    // workers skip what they have not begun.
    void Drop(int slot);
    // The workers drop the deciphered pages they keep before their next
    // pictures (for benchmarks that time reading from the store).
    void ForgetPages();

private:
    struct Job {
        unsigned generation = 0;
        qint64 key = 0;
        int slot = 0;
        int panelWidth = 0;
        int panelHeight = 0;
    };
    // What a worker's picture header told the workers of the slots below.
    enum class THeader { Unknown, EndsFill, Sized };
    struct Worker {
        std::thread thread;
        // Made beside the main connection, opened and used on the worker's
        // thread; worker 0 also opens the keys' connection, then hands it on.
        std::unique_ptr<platform::TReadConnection> connection;
        std::unique_ptr<platform::TReadConnection> keys;
        Job job;            // the latest job; generation 0: none
        unsigned doneGeneration = 0;
        TStripPicture result;
        unsigned headerGeneration = 0;
        THeader header = THeader::Unknown;
        int width = 0;      // at the decode scale
        int height = 0;
    };

    void Run(int index);
    // Stops and joins the workers that run.
    void Stop();
    TStripPicture Make(platform::TReadConnection &connection,
                       std::unique_ptr<platform::TReadStatement> &pictureBytes, const Job &job);
    bool Dropped(const Job &job);
    void Publish(const Job &job, THeader header, int width = 0, int height = 0);
    // Waits for the headers of the slots above; false when the fill will not
    // show this slot (it ends or stops above it, or this picture does not fit).
    bool WillShow(const Job &job, int width, int height);
    bool KeysFor(const QString &pictureSql, const std::vector<int> &rows, std::vector<qint64> &keys);

    QString file_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    int opened_ = 0;
    bool failed_ = false;
    unsigned generation_ = 0;
    unsigned forget_ = 0; // ForgetPages() calls so far
    int droppedFrom_ = 1 << 30; // slots of generation_ from here on are not wanted
    std::vector<std::unique_ptr<Worker>> workers_;

    // The keys' connection: opened by worker 0, used by the GUI thread only
    // once Ready().
    std::unique_ptr<platform::TReadConnection> keys_;
    QString checkedSql_; // the last picture query found to be served
    QString keySql_;
};

} // namespace vitrane
