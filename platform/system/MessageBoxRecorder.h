#pragma once
// Test seam for message boxes: while an instance lives, every MessageBox()
// is recorded here instead of being shown, and answered from a script.
//
//   platform::MessageBoxRecorder boxes;
//   boxes.Script({platform::IDNO});
//   ... code under test ...
//   ASSERT_EQ(boxes.Calls().size(), 1u);
//   EXPECT_EQ(boxes.Calls()[0].caption, "Error");
//
// Unscripted boxes get their DefaultAnswer(). Recorders nest: the previous
// service comes back when this one is destroyed.

#include "platform/system/MessageBox.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

struct MessageBoxCall {
    QString text;
    QString caption;
    unsigned flags = 0;
    unsigned icon() const { return flags & MB_ICONMASK; }
    unsigned buttons() const { return flags & MB_TYPEMASK; }
};

class MessageBoxRecorder final : public MessageBoxService {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    // Answers for the next boxes, in order.
    void Script(std::initializer_list<int> answers);
    // Called while a box is "open", after it was recorded (may be empty).
    std::function<void(const MessageBoxCall &)> OnShow;

    const std::vector<MessageBoxCall> &Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    int Show(const QString &text, const QString &caption, unsigned flags) override;

private:
    MessageBoxService *previous_;
    std::deque<int> answers_;
    std::vector<MessageBoxCall> calls_;
};

} // namespace platform
