#pragma once
// The desktop implementation of UiServices: QApplication::beep, QMessageBox, QInputDialog,
// QFileDialog, QColorDialog, QClipboard and QDesktopServices.

#include <QPointer>
#include <QWidget>

#include "platform/ui_services.h"

namespace korvadel {

class QtUiServices final : public UiServices {
  public:
    QtUiServices() = default;

    // Dialogs are centred on this window once it exists.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    void beep() override;
    void pause(int ms) override;
    void processEvents() override;
    void showMessage(const QString& text, MessageKind kind) override;
    [[nodiscard]] Answer ask(const QString& text, MessageKind kind, QuestionButtons buttons) override;
    [[nodiscard]] std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                                  const QString& defaultText) override;
    [[nodiscard]] QString openFileName(const FileDialogRequest& request) override;
    [[nodiscard]] QString saveFileName(const FileDialogRequest& request) override;
    [[nodiscard]] QString folderName(const FileDialogRequest& request) override;
    [[nodiscard]] std::optional<QColor> chooseColour(const QColor& initial) override;
    void setClipboardText(const QString& text) override;
    [[nodiscard]] QString clipboardText() override;
    [[nodiscard]] bool openWithShell(const QString& target) override;

  private:
    [[nodiscard]] QWidget* dialogParent() const;

    QPointer<QWidget> parent_;
};

// The program's texts use "\r" as their line break; widgets expect "\n".
[[nodiscard]] QString displayText(const QString& text);

} // namespace korvadel
