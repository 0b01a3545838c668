#pragma once
// The commands of the element grid's popup menu that act on many elements: correction,
// TEXTURA, PREBACIVANJE PODATAKA (remember, recall, cut through the main window's element
// clipboard), multiplying, priority, SORTIRANJE SPISKA, NADMERA, PODESAVANJE BOJE and the
// material of the selected elements. The printouts' entries are the element page's own
// (ElementListPage::buildMenu).

#include <QObject>

#include <memory>

#include "model/commands/bulk_element_commands.h"

class QAction;
class QMenu;
class QTableView;

namespace korvadel {

class ElementListPage;
class JobCommand;
class JobWindow;
class JobWindowHost;

class ElementGridMenu final : public QObject {
    Q_OBJECT
  public:
    // Puts the entries into `menu` around its "STAMPANJE" submenu, in the menu's order.
    ElementGridMenu(JobWindow& window, ElementListPage& page, JobWindowHost& host, QMenu* menu);

    // The rows highlighted in the grid, top first (the current row when nothing is highlighted).
    [[nodiscard]] GridRows selectedRows() const;

    void deleteSelected();
    void editCurrent();
    void setTextureOnSelected(bool on);
    void setTextureOnAll(bool on);
    void counterTexture(bool selectedOnly);
    void remember();
    void recall();
    void cut();
    void multiply(bool selectedOnly);
    void togglePriority();
    void sort(SortMode mode);
    void oversizeOnBandedSides();
    void typedOversize(bool selectedOnly);
    enum class Colour { SelectedText, SelectedBackground, ControlBackground, MainWindowBackground };
    void chooseColour(Colour colour);
    void changeMaterial();

  private:
    void buildEntries(QMenu* menu);
    // Runs the command as one undo step of the window: applies it, then `shown` redraws what it
    // changed (undo and redo refresh the parts the command touches).
    template <class Command, class Shown> void run(std::unique_ptr<Command> command, const Shown& shown);
    // The rows of the elements are drawn again.
    void elementsChanged(const ElementSet& elements);
    // Remembers the selected elements; false when the guards stop it.
    bool rememberSelection();
    void blinkSelection();
    void makeEmptyRowCurrent();
    void showText(std::string_view text);

    JobWindow& window_;
    ElementListPage& page_;
    JobWindowHost& host_;
    QTableView* grid_;
};

} // namespace korvadel
