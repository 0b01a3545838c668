#include "platform/qt_ui_services.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace korvadel {

QString displayText(const QString& text)
{
    // The model's fixed messages are marked for translation in context "Messages"; a message
    // they only begin, or one built of figures, is shown as it is.
    QString t = QCoreApplication::translate("Messages", text.toUtf8().constData());
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

// The caption of message boxes and questions.
const QString kMessageTitle = QStringLiteral("Korvadel Pro Input");

} // namespace

void QtUiServices::beep()
{
    QApplication::beep();
}

void QtUiServices::pause(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(10, std::max<qint64>(0, deadline.remainingTime()))));
    }
}

void QtUiServices::processEvents()
{
    QCoreApplication::processEvents();
}

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::NoIcon;
}

// The extensions of one dialog choice: "Korvadel elements (*.tab)" gives {"tab"}.
QStringList extensionsOf(const QString& filter)
{
    QStringList result;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    auto it = pattern.globalMatch(filter);
    while (it.hasNext())
        result << it.next().captured(1);
    return result;
}

} // namespace

namespace {

// The window a box has just handed the keyboard back to, until the desktop has activated it (or
// any window). A second box of the same command opens before that: it belongs to that window as
// well, and hands the keyboard back to it in turn, not to whatever the desktop chose meanwhile.
struct PendingReturn {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
    QMetaObject::Connection landed;
};

PendingReturn& pendingReturn()
{
    static PendingReturn pending;
    return pending;
}

QWidget* pendingReturnWindow()
{
    const PendingReturn& pending = pendingReturn();
    return !pending.window.isNull() && pending.window->isVisible() ? pending.window.data() : nullptr;
}

// While a box is up it has the keyboard; when it closes, the window that was active before gets
// it back, with the focus where it was. Left alone, the desktop hands it to the main window, or
// to no window at all once a file dialog has closed over its own question.
class KeyboardReturn {
  public:
    KeyboardReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget())
    {
        if (QWidget* pending = pendingReturnWindow(); pending != nullptr && pending != window_.data()) {
            window_ = pending;
            focus_ = pendingReturn().focus;
        }
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;
    ~KeyboardReturn()
    {
        PendingReturn& pending = pendingReturn();
        QObject::disconnect(pending.landed);
        pending = {};
        if (window_.isNull() || !window_->isVisible())
            return;
        window_->activateWindow();
        if (!focus_.isNull() && focus_->window() == window_ && focus_->isVisible())
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        if (QApplication::activeWindow() == window_)
            return;
        pending.window = window_;
        pending.focus = focus_;
        // Once the desktop has given the keyboard to a window, what the operator does next
        // decides where boxes belong again.
        pending.landed = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* window) {
            if (window == nullptr)
                return;
            PendingReturn& landed = pendingReturn();
            QObject::disconnect(landed.landed);
            landed = {};
        });
    }

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace

QWidget* QtUiServices::dialogParent() const
{
    // A box belongs to the window that asked: one raised from a tool window that stays on top
    // (the entry form, a picker) opens over it, not under it behind the main window.
    if (QWidget* returning = pendingReturnWindow())
        return returning;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    return parent_;
}

void QtUiServices::showMessage(const QString& text, MessageKind kind)
{
    const KeyboardReturn keyboard;
    QMessageBox box(iconFor(kind), kMessageTitle, displayText(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

Answer QtUiServices::ask(const QString& text, MessageKind kind, QuestionButtons buttons)
{
    QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
    if (buttons == QuestionButtons::YesNoNoToAllYesToAll)
        set |= QMessageBox::NoToAll | QMessageBox::YesToAll;
    const KeyboardReturn keyboard;
    QMessageBox box(iconFor(kind), kMessageTitle, displayText(text), set, dialogParent());
    // Escape and the close button answer No. The four-button question lets work go (closing
    // unsaved jobs), and a destructive one deletes or overwrites: a reflex Enter there keeps it.
    box.setEscapeButton(QMessageBox::No);
    box.setDefaultButton(buttons == QuestionButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    default:
        return Answer::No;
    }
}

std::optional<QString> QtUiServices::inputBox(const QString& caption, const QString& prompt, const QString& defaultText)
{
    const KeyboardReturn keyboard;
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QCoreApplication::translate("Messages", caption.toUtf8().constData()));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    // Wide enough for its caption (drawn by the desktop in a title font, with buttons beside it)
    // and its prompt, so that neither is cut.
    QFont title = dialog.font();
    title.setBold(true);
    const int captionWidth = QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) * 5 / 4 + 140;
    const int promptWidth = QFontMetrics(dialog.font()).horizontalAdvance(displayText(prompt)) + 60;
    // The dialog's layout sizes it from its children: the text field carries the width.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(std::max({captionWidth, promptWidth, 320}));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title, request.initialFolder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The files come from other systems: the dialog keeps Qt's own widgets so that *.tab also
    // lists FILE.TAB, and no recent-documents list is touched.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    // A name typed without an extension takes the extension of the chosen file type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QStringList ext = extensionsOf(filter);
        if (!ext.isEmpty())
            dialog.setDefaultSuffix(ext.front().toUpper());
    });
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString QtUiServices::openFileName(const FileDialogRequest& request)
{
    const KeyboardReturn keyboard;
    return runFileDialog(dialogParent(), request, QFileDialog::AcceptOpen);
}

QString QtUiServices::saveFileName(const FileDialogRequest& request)
{
    const KeyboardReturn keyboard;
    return runFileDialog(dialogParent(), request, QFileDialog::AcceptSave);
}

QString QtUiServices::folderName(const FileDialogRequest& request)
{
    const KeyboardReturn keyboard;
    QFileDialog dialog(dialogParent(), request.title, request.initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

std::optional<QColor> QtUiServices::chooseColour(const QColor& initial)
{
    const KeyboardReturn keyboard;
    const QColor chosen = QColorDialog::getColor(initial, dialogParent());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void QtUiServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtUiServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

bool QtUiServices::openWithShell(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target, QStringLiteral("."));
    return QDesktopServices::openUrl(url);
}

} // namespace korvadel
