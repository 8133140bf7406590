#pragma once
// The block means of the viewer's fitted copy, taken from the decoder's rows
// on a second thread that follows it a few rows behind, so that they cost
// the decode nothing; when the fitted size is given, the thread also makes
// the fitted copy from the means as their rows complete. The rows the thread
// has not reached when the decode ends are taken by the decoder's thread.
// Where no thread can be started they are taken on the decoder's own thread.
// The thread reads the decoded rows and writes only the means and the fitted
// copy; it touches no window.
//
// The decoded bitmap must outlive the sink (Take() or destruction waits for
// the thread), and its rows must all be of one buffer.

#include "platform/jpeg/JPEGDecoder.h"
#include "platform/ui/ScaledImage.h"

#include <atomic>
#include <optional>
#include <thread>

namespace folistra {

class TFitBlocksSink final : public platform::TJPEGRowSink {
public:
    TFitBlocksSink(QSize picture, QImage::Format format, int k, QSize fitted = QSize());
    ~TFitBlocksSink();
    TFitBlocksSink(const TFitBlocksSink &) = delete;
    TFitBlocksSink &operator=(const TFitBlocksSink &) = delete;

    void Rows(const uchar *first, qsizetype stride, int y, int count) noexcept override;

    int K() const { return k_; }
    // Waits for the thread; the means, or a null image when the rows did not
    // all come.
    QImage Take();
    // After Take(): the fitted copy (ReduceFromBlocks of the means to the
    // fitted size), or a null image when none was made.
    QImage TakeFitted() { return std::move(fitted_); }

private:
    void Run() noexcept;
    void Stop() noexcept;

    static constexpr int kClosed = 1 << 30; // beside the count of rows ready
    static constexpr int kWakeRows = 256;

    void AdvanceFitted() noexcept;

    platform::TBlockMeans means_;
    std::optional<platform::TBilinearRows> fit_; // the fitted copy's rows, made from the means
    QImage fitted_;
    int k_;
    // Set with the first rows, before `ready_` is raised past 0.
    const uchar *base_ = nullptr;
    qsizetype stride_ = 0;
    bool broken_ = false;
    int done_ = 0; // rows the thread took: written by it, read once it has ended
    std::atomic<int> ready_{0}; // rows given, and kClosed once no more come
    std::thread worker_;
};

} // namespace folistra
