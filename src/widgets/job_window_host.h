#pragma once
// What a job window needs from the main window that holds it: the UI services, the settings,
// the catalogues, the program folder, and to tell its sibling job windows a close answer.

#include <memory>
#include <string>

#include "model/commands/element_clipboard.h"
#include "model/records/job.h"

namespace korvadel {

class JobEditor;
class SettingsBlock;
class UiServices;
class UserInterfaceBlock;
struct GridColours;

class JobWindowHost {
  public:
    virtual ~JobWindowHost() = default;

    [[nodiscard]] virtual UiServices& ui() = 0;
    [[nodiscard]] virtual SettingsBlock& settings() = 0;
    [[nodiscard]] virtual UserInterfaceBlock& userInterface() = 0;
    [[nodiscard]] virtual const BoardCatalogue& boardCatalogue() const = 0;
    [[nodiscard]] virtual const EdgeBandCatalogue& edgeBandCatalogue() const = 0;
    [[nodiscard]] virtual const OtherMaterialCatalogue& otherMaterialCatalogue() const = 0;
    // Reads OstMat.T01 again (another workstation may have changed it); a failure keeps the
    // catalogue as it was.
    virtual void reloadOtherMaterialCatalogue() = 0;
    [[nodiscard]] virtual const std::string& programDirectory() const = 0;
    // "Yes to all" or "No to all" answered to one job window's close question: every open job
    // window takes the answer for its own question.
    virtual void answerEveryCloseQuestion(bool yesToAll, bool noToAll) = 0;
    // Whether `window` is the job window activated most recently of those open (its current
    // material is the one Setup.Dat carries).
    [[nodiscard]] virtual bool isActivatedLast(const JobEditor& window) const = 0;
    [[nodiscard]] virtual std::shared_ptr<const GridColours> gridColours() const = 0;
    // mm -> cm -> m -> mm, refreshing every job window.
    virtual void cycleLengthUnit() = 0;
    // Re-reads the board catalogue when its file changed since it was read; true when it was.
    virtual bool reloadBoardCatalogueIfChanged() = 0;
    // The elements remembered in any job window, to be recalled in any other: the host keeps
    // them, so they outlive the window they came from.
    [[nodiscard]] ElementClipboard& elementClipboard() { return elementClipboard_; }
    // A colour setting changed: the grids and the frame show it from now on.
    virtual void coloursChanged() {}

  protected:
    JobWindowHost() = default;
    JobWindowHost(const JobWindowHost&) = default;
    JobWindowHost& operator=(const JobWindowHost&) = default;

  private:
    ElementClipboard elementClipboard_;
};

} // namespace korvadel
