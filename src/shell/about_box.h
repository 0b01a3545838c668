#pragma once
// TAboutBox: the start screen with the program's name, version, date, a short description and
// two links to the maker's pages.

#include <QDialog>

namespace korvadel {

class UiServices;

class AboutBox final : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kHomePage = "https://www.korvadel.example/";
    static constexpr const char* kProgramPage = "https://www.korvadel.example/pro-input/";

    AboutBox(UiServices& ui, QWidget* parent = nullptr);

    // Opens a link through the desktop; "Failed" when the desktop cannot.
    void openLink(const QString& address);

  private:
    UiServices& ui_;
};

} // namespace korvadel
