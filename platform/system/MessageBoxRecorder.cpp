/*
 * Records each box, calls OnShow with a copy of it, then pops the next scripted answer or falls
 * back to DefaultAnswer().
 */
#include "platform/system/MessageBoxRecorder.h"

namespace platform {

MessageBoxRecorder::MessageBoxRecorder() : previous_(SetMessageBoxService(this)) {}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxService(previous_);
}

void MessageBoxRecorder::Script(std::initializer_list<int> answers)
{
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

int MessageBoxRecorder::Show(const QString &text, const QString &caption, unsigned flags)
{
    calls_.push_back({text, caption, flags});
    if (OnShow) {
        // A copy, because boxes pushed from OnShow may reallocate calls_ and leave a reference to
        // its back dangling.
        const MessageBoxCall call = calls_.back(); // OnShow may add boxes
        OnShow(call);
    }
    if (answers_.empty())
        return DefaultAnswer(flags);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace platform
