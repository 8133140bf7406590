#pragma once
// The application object of the old run time: title (the caption of error
// boxes), the program's windows in creation order (the first one is the
// main form), help file, minimising, the message loop and the standard
// error box.
//
// Windows are owned here: CreateForm() adopts them and DestroyForms()
// deletes them, last created first; it must run while the QApplication
// still exists (ApplicationScope does it).
//
// Test seams: SetMessageLoop() replaces the loop that Run() enters (the main
// form is still shown first), Reset() forgets everything (after
// DestroyForms()).

#include "platform/system/VirtualKeys.h"
#include "platform/system/KeyDeliveryTracker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <vector>

class QEventLoop;

namespace platform {

// What CreateForm() does when the window's creation handler throws.
enum class CreateFailure {
    Report,     // show the standard error box; the window stays created
    Propagate,  // let the exception through (the window stays adopted)
};

class TApplication : public QObject {
    Q_OBJECT
public:
    static TApplication &Instance();

    // Empty until set: Title() then gives the executable's name.
    QString Title() const;
    void SetTitle(const QString &title) { title_ = title; }

    // Creates a window of class T (default-constructible, with a DoCreate()
    // that runs its creation handler), stores it in `ref` before the
    // creation handler runs, adopts it, and makes it the main form when it
    // is the first. When the window is destroyed, `ref` goes back to null if
    // it still names it, so `ref` (a global form pointer) must outlive it.
    template <class T>
    T *CreateForm(T *&ref, CreateFailure onFailure = CreateFailure::Report)
    {
        T *form = new T();
        ref = form;
        T **slot = &ref;
        QObject::connect(form, &QObject::destroyed, [slot, form] {
            if (*slot == form)
                *slot = nullptr;
        });
        Adopt(form);
        RunCreation([form] { form->DoCreate(); }, onFailure);
        return form;
    }
    // Takes ownership of a window; the first adopted one is the main form.
    void Adopt(QWidget *form);
    // The adopted windows still alive, in creation order.
    std::vector<QWidget *> Forms() const;
    QWidget *MainForm() const { return mainForm_; }
    bool IsMainForm(const QWidget *form) const { return form && form == mainForm_; }
    void DestroyForms();

    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString &file) { helpFile_ = file; }
    // Shows the help file's contents (Help.h); false when none is set or the
    // shell fails.
    bool HelpContents();

    // Minimises every visible window of the program.
    void Minimize();

    // Shows the main form and runs the message loop until Terminate() (the
    // main form's closing calls it). Returns at once when already terminated
    // or when there is no main form.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Replaces the loop Run() enters (tests); empty restores the real one.
    void SetMessageLoop(std::function<void()> loop) { loopOverride_ = std::move(loop); }

    // The standard error box: the message as text, Title() as caption, the
    // error icon and an OK button.
    void ShowException(const std::exception &error);
    void ShowException(const QString &message);

    // The short-cut hook: sees every key pressed in any window of the
    // program before the window does; setting `handled` swallows the key.
    using TShortCutEvent = std::function<void(int &key, TShiftState shift, bool &handled)>;
    void SetOnShortCut(TShortCutEvent hook);

    // Forgets forms (without deleting them), title, help file, hooks, the
    // loop override and the terminated state.
    void Reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TApplication() = default;
    void RunCreation(const std::function<void()> &create, CreateFailure onFailure);

    QString title_;
    QString helpFile_;
    std::vector<QPointer<QWidget>> forms_;
    QPointer<QWidget> mainForm_;
    bool terminated_ = false;
    QEventLoop *loop_ = nullptr;
    std::function<void()> loopOverride_;
    TShortCutEvent onShortCut_;
    bool filterInstalled_ = false;
    KeyDeliveryTracker keys_;
};

inline TApplication &Application()
{
    return TApplication::Instance();
}

} // namespace platform
