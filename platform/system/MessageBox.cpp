/*
 * Maps MB_* flags to Qt buttons and icons and routes each MessageBox() call to the installed
 * service or a built-in Qt one. ButtonsFor() fixes both the button order and each button's ID*
 * answer; its first entry is the default button and the DefaultAnswer(). Without a QApplication
 * the built-in service returns DefaultAnswer() instead of showing a box.
 */
#include "platform/system/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace platform {

namespace {

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> ButtonsFor(unsigned flags)
{
    // Type values other than the five listed, such as MB_OK or 0x6 and above, fall back to a lone
    // OK button.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO},
                {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconFor(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtMessageBoxes final : public MessageBoxService {
public:
    int Show(const QString &text, const QString &caption, unsigned flags) override
    {
        const auto buttons = ButtonsFor(flags);
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return DefaultAnswer(flags);
        QMessageBox box(IconFor(flags), caption, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Texts come from data and exceptions: never interpret them as markup.
        box.setTextFormat(Qt::PlainText);
        for (const auto &b : buttons)
            box.addButton(b.button);
        box.setDefaultButton(buttons.front().button);
        // Esc answers Cancel where there is one, else the only/first button.
        for (const auto &b : buttons)
            if (b.answer == IDCANCEL)
                box.setEscapeButton(b.button);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const auto &b : buttons)
            if (b.button == clicked)
                return b.answer;
        // When the clicked button matches none of the listed ones, YES/NO boxes answer IDNO and
        // all others IDCANCEL.
        return (flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    }
};

QtMessageBoxes &DefaultService()
{
    static QtMessageBoxes service;
    return service;
}

// Null means DefaultService(); changed only through SetMessageBoxService().
MessageBoxService *g_service = nullptr;

} // namespace

int DefaultAnswer(unsigned flags)
{
    return ButtonsFor(flags).front().answer;
}

int MessageBox(const QString &text, const QString &caption, unsigned flags)
{
    MessageBoxService *service = g_service ? g_service : &DefaultService();
    return service->Show(text, caption, flags);
}

MessageBoxService *SetMessageBoxService(MessageBoxService *service)
{
    // The replaced service is returned so the caller can restore it, as MessageBoxRecorder's
    // destructor does.
    MessageBoxService *previous = g_service;
    g_service = service;
    return previous;
}

} // namespace platform
