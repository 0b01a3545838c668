#pragma once
// The page "Izbor materijala" of a job window: the board catalogue to choose from (with its code
// and name search and filters), the job's materials grid SG4 with its popup menu PM2, and the
// current material, which the material choice on the page "Elementi" shows and chooses. The
// rules live in model/screens/job_materials.h and model/commands/material_commands.h; what the
// current material gives the job's figures is its JobSettings (model/screens/job_settings.h).

#include <QList>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "model/records/job.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace korvadel {

class JobCommand;
class JobWindow;
class JobWindowHost;
class MaterialChoiceBox;
class StringGridModel;

class MaterialsPage final : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls on `page`. The window's element grid and material choice (page
    // "Elementi") are built already.
    MaterialsPage(JobWindow& window, JobWindowHost& host, QWidget* page);

    [[nodiscard]] MaterialChoiceBox* catalogueChoice() const { return catalogueChoice_; }
    [[nodiscard]] QTableView* grid() const { return grid_; }
    [[nodiscard]] QMenu* popupMenu() const { return menu_; }
    // The search and filter fields, which take the controls' background colour.
    [[nodiscard]] QList<QWidget*> textFields() const;

    // The catalogue as the filters and the board sort order give it; the job's current material
    // selected when the list shows it.
    void fillCatalogueChoice();
    // The catalogue line of the current material selected, when the list shows it.
    void selectCurrentInCatalogue();
    // The material grid from the job's materials (which take the catalogue's figures).
    void refreshGrid();
    // The page came to the front: the counts follow the grid edits made since.
    void pageShown();
    // Changed settings: the choice lists follow the board sort order.
    void applySettings();

    // The current material: found again by its code after the materials list changed, and shown
    // in the material choice.
    void fillMaterialChoice();
    // The material the choice shows becomes the job's current one: "Prati teksturu" follows its
    // grain, an open edge-band picker its recommended bands, and Setup.Dat (the settings block the
    // workshop's optimiser reads) carries it, this job having been made current last.
    void applyChosenMaterial();

    void addSelectedMaterial();
    void deleteJobMaterial(bool force);
    void deleteAllJobMaterials();
    void replaceJobMaterial();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build(QWidget* page);
    void buildMenu();
    void searchKeyUp(QLineEdit* field, const std::vector<std::string>& list, QKeyEvent* event);
    void applyCatalogueFilter();
    void catalogueDropDown();
    void colourFilters();
    // A change of the materials list, one undo step; the window refreshes what shows it.
    void run(std::unique_ptr<JobCommand> command);

    JobWindow& window_;
    JobWindowHost& host_;
    MaterialChoiceBox* catalogueChoice_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QLineEdit* codeSearchField_ = nullptr;
    QLineEdit* labelSearchField_ = nullptr;
    QLineEdit* codeFilterField_ = nullptr;
    QLineEdit* labelFilterField_ = nullptr;
    QLabel* filterLabel_ = nullptr;
    QTableView* grid_ = nullptr;
    StringGridModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    // The catalogue as the catalogue choice lists it, with the codes and names the search fields
    // complete to.
    BoardCatalogue filteredCatalogue_;
    std::vector<std::string> catalogueCodes_;
    std::vector<std::string> catalogueLabels_;
};

} // namespace korvadel
