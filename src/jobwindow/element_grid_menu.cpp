/*
 * Builds the element grid's popup entries and carries out each one against the window's job.
 * buildEntries places the actions ahead of the printing submenu and connects each one's triggered
 * signal to a member. Most members gather an ElementSet, either from the page's selected rows or
 * from the whole job, and stop early on empty or refused input. They then pass a command to run,
 * which hands it to the window as one undo step and redraws the touched rows through
 * elementsChanged. The transfer entries share the host's element clipboard. Recall and sort redraw
 * the whole grid instead of single rows. The colour entries write the host's settings and then
 * tell the host.
 */
#include "jobwindow/element_grid_menu.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "jobwindow/element_grid_model.h"
#include "jobwindow/element_list_page.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "model/commands/element_clipboard.h"
#include "model/commands/element_commands.h"
#include "model/commands/merge_commands.h"
#include "model/settings/settings_block.h"
#include "util/typed_number.h"
#include "platform/colours.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"

namespace korvadel {

namespace {

// Uses the view's size rather than a terminating zero, so a view cut from a longer string converts
// correctly.
QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Entries go in before `before` (the "STAMPANJE" submenu), or at the end when it is null.
QAction* newAction(QMenu* menu, QAction* before, const char* name, const char* caption)
{
    // The caption is translated here at run time; QT_TRANSLATE_NOOP at the call sites only marks
    // it for extraction. The menu parents the action and so owns it, and a null `before` appends
    // the action to the menu.
    auto* action = new QAction(QCoreApplication::translate("ElementGridMenu", caption), menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->insertAction(before, action);
    return action;
}

QMenu* newMenu(QMenu* menu, QAction* before, const char* name, const char* caption)
{
    // The submenu and its menu action get the same object name, so a lookup by name finds the
    // entry whichever object it asks for, as buildEntries does for the printing submenu.
    auto* sub = new QMenu(QCoreApplication::translate("ElementGridMenu", caption), menu);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->insertMenu(before, sub);
    return sub;
}

// A getter and setter pair for one colour setting, so chooseColour reads and writes the chosen
// colour through the same two member pointers.
struct ColourAccess {
    std::uint32_t (SettingsBlock::*get)() const;
    void (SettingsBlock::*set)(std::uint32_t);
};

// MainWindowBackground falls through to the final return, which also answers any value outside the
// four named ones.
ColourAccess colourAccess(ElementGridMenu::Colour colour)
{
    switch (colour) {
    case ElementGridMenu::Colour::SelectedText:
        return {&SettingsBlock::selectedTextColour, &SettingsBlock::setSelectedTextColour};
    case ElementGridMenu::Colour::SelectedBackground:
        return {&SettingsBlock::selectedTextBackgroundColour, &SettingsBlock::setSelectedTextBackgroundColour};
    case ElementGridMenu::Colour::ControlBackground:
        return {&SettingsBlock::controlsBackgroundColour, &SettingsBlock::setControlsBackgroundColour};
    case ElementGridMenu::Colour::MainWindowBackground:
        break;
    }
    return {&SettingsBlock::mainWindowBackgroundColour, &SettingsBlock::setMainWindowBackgroundColour};
}

} // namespace

// Parented to the menu, so this object and its connections go away with the menu; the entries are
// built before the constructor returns.
ElementGridMenu::ElementGridMenu(JobWindow& window, ElementListPage& page, JobWindowHost& host, QMenu* menu)
    : QObject(menu), window_(window), page_(page), host_(host), grid_(page.grid())
{
    setObjectName(QStringLiteral("ElementGridMenu"));
    buildEntries(menu);
}

void ElementGridMenu::buildEntries(QMenu* menu)
{
    // Looked up only among the menu's direct children; when there is no such submenu, `before` is
    // null and every entry is appended in order.
    auto* printing = menu->findChild<QMenu*>(QStringLiteral("STAMPANJE1"), Qt::FindDirectChildrenOnly);
    QAction* before = printing != nullptr ? printing->menuAction() : nullptr;
    // `this` is the connection's context, so a triggered action calls nothing once this object is
    // destroyed.
    auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };

    on(newAction(menu, before, "Obrisielemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Obrisi element(e)")), [this] { deleteSelected(); });
    on(newAction(menu, before, "Izmenapodataka1", QT_TRANSLATE_NOOP("ElementGridMenu", "Izmena podataka")), [this] { editCurrent(); });

    // In each pair the flag picks setting (true) or removing (false); for counterTexture it picks
    // selection (true) or all elements (false).
    QMenu* texture = newMenu(menu, before, "TEXTURA1", QT_TRANSLATE_NOOP("ElementGridMenu", "TEXTURA"));
    on(newAction(texture, nullptr, "Postavinaselektovaneelemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi na selektovane elemente")),
       [this] { setTextureOnSelected(true); });
    on(newAction(texture, nullptr, "Postavinasveelemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi na sve elemente")),
       [this] { setTextureOnAll(true); });
    on(newAction(texture, nullptr, "Uklonisaselektovanihelemenata1", QT_TRANSLATE_NOOP("ElementGridMenu", "Ukloni sa selektovanih elemenata")),
       [this] { setTextureOnSelected(false); });
    on(newAction(texture, nullptr, "Uklonisasvihelemenata1", QT_TRANSLATE_NOOP("ElementGridMenu", "Ukloni sa svih elemenata")),
       [this] { setTextureOnAll(false); });
    on(newAction(texture, nullptr, "Kontratexturanasvimelementima1", QT_TRANSLATE_NOOP("ElementGridMenu", "Kontra-textura na svim elementima")),
       [this] { counterTexture(false); });
    on(newAction(texture, nullptr, "Kontratexturanaselektovanimelementima1",
                 QT_TRANSLATE_NOOP("ElementGridMenu", "Kontra-textura na selektovanim elementima")),
       [this] { counterTexture(true); });

    // The transfer keys work wherever the grid has the focus, as well as in the open menu.
    QMenu* transfer = newMenu(menu, before, "PREBACIVANJEPODATAKA1", QT_TRANSLATE_NOOP("ElementGridMenu", "PREBACIVANJE PODATAKA"));
    // One table row per transfer entry; `key` is combined with Ctrl in the loop below.
    struct Transfer {
        const char* name;
        const char* caption;
        Qt::Key key;
        void (ElementGridMenu::*command)();
    };
    const Transfer transfers[] = {
        {"Zapamtielemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Zapamti element(e)"), Qt::Key_C, &ElementGridMenu::remember},
        {"Pozovielemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pozovi element(e)"), Qt::Key_V, &ElementGridMenu::recall},
        {"Isecielemente1", QT_TRANSLATE_NOOP("ElementGridMenu", "Iseci element(e)"), Qt::Key_X, &ElementGridMenu::cut},
    };
    for (const Transfer& t : transfers) {
        QAction* action = newAction(transfer, nullptr, t.name, t.caption);
        // Ctrl+C, Ctrl+V and Ctrl+X respectively; WidgetWithChildrenShortcut makes them fire while
        // the widget the action is added to, or one of its children, has the focus.
        action->setShortcut(QKeySequence(Qt::CTRL | t.key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the grid as well as to the menu is what makes the shortcut live
        // outside the open menu.
        grid_->addAction(action);
        // The member pointer is captured by value, so each action calls its own command after the
        // loop's row is gone.
        on(action, [this, command = t.command] { (this->*command)(); });
    }

    on(newAction(menu, before, "Pomnozispisakelemenatasa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pomnozi spisak elemenata sa...")),
       [this] { multiply(false); });
    on(newAction(menu, before, "Pomnoziselektovaneelementesa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pomnozi selektovane elemente sa...")),
       [this] { multiply(true); });
    on(newAction(menu, before, "Postaviprioritet1", QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi prioritet")), [this] { togglePriority(); });

    QMenu* sorting = newMenu(menu, before, "SORTIRANJESPISKA1", QT_TRANSLATE_NOOP("ElementGridMenu", "SORTIRANJE SPISKA"));
    struct Sort {
        const char* name;
        const char* caption;
        SortMode mode;
    };
    const Sort sorts[] = {
        {"Premaduzinielementa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Prema duzini elementa"), SortMode::LengthDescending},
        {"Premasirinielementa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Prema sirini elementa"), SortMode::WidthDescending},
        {"Premapovrsinielementa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Prema povrsini elementa"), SortMode::AreaSame},
        {"Premaoznacielementa1", QT_TRANSLATE_NOOP("ElementGridMenu", "Prema oznaci elementa"), SortMode::Label},
        {"Premaindexumaterijala1", QT_TRANSLATE_NOOP("ElementGridMenu", "Prema indexu materijala"), SortMode::MaterialIndex},
    };
    // Each mode is captured by value, so each entry sorts by its own mode.
    for (const Sort& s : sorts)
        on(newAction(sorting, nullptr, s.name, s.caption), [this, mode = s.mode] { sort(mode); });

    QMenu* oversize = newMenu(menu, before, "NADMERA1", QT_TRANSLATE_NOOP("ElementGridMenu", "NADMERA"));
    on(newAction(oversize, nullptr, "Postavinadmerunakantovanestranice1", QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi nadmeru na kantovane stranice")),
       [this] { oversizeOnBandedSides(); });
    on(newAction(oversize, nullptr, "Postavinadmerunasvestranice1", QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi nadmeru na sve stranice")),
       [this] { typedOversize(false); });
    on(newAction(oversize, nullptr, "Postavinadmerunasvestraniceselektovanihelelenata1",
                 QT_TRANSLATE_NOOP("ElementGridMenu", "Postavi nadmeru na sve stranice selektovanih elelenata")),
       [this] { typedOversize(true); });

    QMenu* colours = newMenu(menu, before, "PODESAVANJEBOJE1", QT_TRANSLATE_NOOP("ElementGridMenu", "PODESAVANJE BOJE"));
    struct ColourEntry {
        const char* name;
        const char* caption;
        Colour colour;
    };
    const ColourEntry colourEntries[] = {
        {"Selektovanitekst1", QT_TRANSLATE_NOOP("ElementGridMenu", "Selektovani tekst"), Colour::SelectedText},
        {"Pozadinaselteksta1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pozadina sel. teksta"), Colour::SelectedBackground},
        {"Pozadinakontrola1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pozadina kontrola"), Colour::ControlBackground},
        {"Pozadinaglavnogprozora1", QT_TRANSLATE_NOOP("ElementGridMenu", "Pozadina glavnog prozora"), Colour::MainWindowBackground},
    };
    for (const ColourEntry& c : colourEntries)
        on(newAction(colours, nullptr, c.name, c.caption), [this, colour = c.colour] { chooseColour(colour); });

    // Passed a null `before`, unlike the entries above, so this entry lands after the printing
    // submenu, at the menu's end.
    on(newAction(menu, nullptr, "Promenimaterijalzaelementenaselmat1", QT_TRANSLATE_NOOP("ElementGridMenu", "Promeni materijal za elemente na sel. mat.")),
       [this] { changeMaterial(); });
}

GridRows ElementGridMenu::selectedRows() const
{
    return page_.selectedRows();
}

// The static_cast relies on the JobCommand handed to the lambda being the command passed in here.
// The lambda applies it to the job, lets `shown` redraw, and returns true.
template <class Command, class Shown> void ElementGridMenu::run(std::unique_ptr<Command> command, const Shown& shown)
{
    window_.runCommand(std::move(command), [&](JobCommand& c) {
        auto& typed = static_cast<Command&>(c);
        typed.apply(window_.job());
        shown(typed);
        return true;
    });
}

void ElementGridMenu::elementsChanged(const ElementSet& elements)
{
    // runs() yields [first, last] pairs of consecutive elements, so a selection such as 3, 4, 5, 9
    // gives two redraws (3–5 and 9), not four.
    for (const auto& [first, last] : elements.runs())
        page_.gridModel()->elementsChanged(first, last);
}

void ElementGridMenu::makeEmptyRowCurrent()
{
    // An invalid current index has column -1; the max keeps column 0 in that case.
    const int column = std::max(grid_->currentIndex().column(), 0);
    // Row 0 is the row ahead of the elements (element k stands on row k + 1), so this moves the
    // cursor off the elements while keeping its column.
    grid_->setCurrentIndex(page_.gridModel()->index(0, column));
}

void ElementGridMenu::showText(std::string_view message)
{
    host_.ui().showMessage(fromStored(message), MessageKind::Warning);
}

// Correction and removal -----------------------------------------------------------------------------

void ElementGridMenu::editCurrent()
{
    page_.requestEntryDialog(true);
}

void ElementGridMenu::deleteSelected()
{
    page_.deleteSelectedElements();
}

// Texture ---------------------------------------------------------------------------------------

void ElementGridMenu::setTextureOnSelected(bool on)
{
    // Returns without a command when the selection covers anything besides elements, so no empty
    // step reaches the undo stack.
    const GridRows rows = selectedRows();
    if (!selectionHoldsOnlyElements(window_.job(), rows))
        return;
    const ElementSet elements = selectedElements(window_.job(), rows);
    run(std::make_unique<SetTextureCommand>(elements, on), [&](SetTextureCommand&) { elementsChanged(elements); });
}

void ElementGridMenu::setTextureOnAll(bool on)
{
    // An empty job makes no command at all.
    const ElementSet elements = allElements(window_.job());
    if (elements.empty())
        return;
    run(std::make_unique<SetTextureCommand>(elements, on), [&](SetTextureCommand&) { elementsChanged(elements); });
}

void ElementGridMenu::counterTexture(bool selectedOnly)
{
    const Job& job = window_.job();
    // Starts from every element and narrows to the selection only when asked, with the same guard
    // as setTextureOnSelected.
    ElementSet elements = allElements(job);
    if (selectedOnly) {
        const GridRows rows = selectedRows();
        if (!selectionHoldsOnlyElements(job, rows))
            return;
        elements = selectedElements(job, rows);
    }
    if (elements.empty())
        return;
    run(std::make_unique<CounterTextureCommand>(elements), [&](CounterTextureCommand&) { elementsChanged(elements); });
}

// Transfer between jobs --------------------------------------------------------------------------

bool ElementGridMenu::rememberSelection()
{
    const Job& job = window_.job();
    const GridRows rows = selectedRows();
    // Both an empty job and an empty selection stop here, and the false return keeps cut from
    // deleting anything.
    if (job.elements.empty() || rows.empty())
        return false;
    host_.elementClipboard().remember(job, selectedElements(job, rows));
    blinkSelection();
    return true;
}

void ElementGridMenu::blinkSelection()
{
    // Only the top row of the selection for a moment, as a sign that it was taken.
    QItemSelectionModel* selection = grid_->selectionModel();
    const QItemSelection saved = selection->selection();
    const GridRows rows = selectedRows();
    int left = 0;
    // Defaults used only when nothing is selected: the whole width of the row.
    int right = ElementGridModel::ColumnCount - 1;
    if (!saved.isEmpty()) {
        left = saved.first().left();
        right = saved.first().right();
        // The columns widen to cover every selected range. For example, ranges over columns 2–4
        // and 1–3 give left 1 and right 4.
        for (const QItemSelectionRange& range : saved) {
            left = std::min(left, range.left());
            right = std::max(right, range.right());
        }
    }
    ElementGridModel* model = page_.gridModel();
    // Row 0 when the page reports no rows.
    const int top = rows.empty() ? 0 : static_cast<int>(rows.front());
    selection->select(QItemSelection(model->index(top, left), model->index(top, right)),
                      QItemSelectionModel::ClearAndSelect);
    // Events are processed so the single row is painted before the pause. After the pause the
    // saved selection comes back and is painted in the same way.
    host_.ui().processEvents();
    host_.ui().pause(75);
    selection->select(saved, QItemSelectionModel::ClearAndSelect);
    host_.ui().processEvents();
}

void ElementGridMenu::remember()
{
    (void)rememberSelection();
}

void ElementGridMenu::recall()
{
    const ElementClipboard& clipboard = host_.elementClipboard();
    if (clipboard.empty())
        return;
    std::string reportText;
    bool refused = false;
    auto owned =
        std::make_unique<RecallElementsCommand>(clipboard.contents(), host_.boardCatalogue(), host_.edgeBandCatalogue(),
                                                host_.settings().sortAfterEntry() != 0);
    // A reference is kept before ownership moves to the window, so that the lambda and the refusal
    // message after it can read the command.
    RecallElementsCommand& command = *owned;
    // `refused` and `reportText` carry the lambda's results out. The lambda returns false when the
    // command refuses, and in that case nothing is refreshed.
    window_.runCommand(std::move(owned), [&](JobCommand&) {
        command.apply(window_.job());
        if (command.refused()) {
            refused = true;
            return false;
        }
        // Both grids are redrawn whole because the recalled elements change the row count.
        window_.refreshElementGrid();
        window_.refreshBillingGrid();
        const MergeReport& report = command.report();
        if (report.materialsAdded > 0) {
            // The command made the first job material current; the choice list and the settings
            // follow.
            window_.refreshMaterialGrid();
            window_.fillMaterialChoice();
            window_.materialChoice()->setCurrentIndex(0);
            window_.applyChosenMaterial();
        }
        reportText = report.text;
        return true;
    });
    // The refusal message is shown after runCommand returns, not inside the lambda.
    if (refused)
        showText(command.refusalMessage());
    // The message comes once the step is on the stack, so that an undo right after it takes it back.
    if (!reportText.empty())
        host_.ui().showMessage(fromStored(reportText));
}

void ElementGridMenu::cut()
{
    // Deletes only when rememberSelection passed its guards, so an empty job or an empty selection
    // leaves everything as it was.
    if (rememberSelection())
        page_.deleteSelectedElements();
}

// Quantities and priority ------------------------------------------------------------------------------

void ElementGridMenu::multiply(bool selectedOnly)
{
    const GridRows rows = selectedRows();
    // Returns before asking when there is nothing to multiply in the selection; the whole list is
    // checked only after the question.
    if (selectedOnly && rows.empty())
        return;
    UiServices& ui = host_.ui();
    QString defaultText = QStringLiteral("1");
    std::uint32_t factor = 0;
    // The question repeats until a nonzero factor is read. A Multiply answer whose factor is 0
    // also keeps the loop asking, while Cancel or Stop leave without a command.
    while (factor == 0) {
        const std::optional<QString> answer = ui.inputBox(text(kMultiplyCaption), text(kMultiplyPrompt), defaultText);
        if (!answer)
            return;
        const FactorAnswer read = readFactorAnswer(toStored(*answer), toStored(defaultText));
        switch (read.next) {
        case FactorAnswer::Next::Stop:
            return;
        case FactorAnswer::Next::AskAgain:
            // The next prompt shows the default text that readFactorAnswer returned, instead of
            // "1".
            defaultText = fromStored(read.defaultText);
            break;
        case FactorAnswer::Next::Multiply:
            factor = static_cast<std::uint32_t>(read.factor);
            break;
        }
    }
    const Job& job = window_.job();
    const ElementSet elements = selectedOnly ? selectedElements(job, rows) : allElements(job);
    // A factor of 1 would change nothing, so no undo step is made for it.
    if (elements.empty() || factor == 1)
        return;
    // Checked before the command exists, so a product that is too large shows a message and leaves
    // the job untouched.
    if (!canMultiplyQuantities(job, elements, factor)) {
        showText(kProductTooLargeText);
        return;
    }
    run(std::make_unique<MultiplyQuantitiesCommand>(elements, factor),
        [&](MultiplyQuantitiesCommand&) { elementsChanged(elements); });
}

void ElementGridMenu::togglePriority()
{
    const Job& job = window_.job();
    if (job.elements.empty())
        return;
    const ElementSet elements = selectedElements(job, selectedRows());
    if (elements.empty())
        return;
    // The merge flag comes from the settings at the moment of the call.
    run(std::make_unique<TogglePriorityCommand>(elements, host_.settings().mergeEqualElements() != 0),
        [&](TogglePriorityCommand& command) {
            // A merge changes the number of rows, so the whole grid is reset; otherwise only the
            // toggled rows are redrawn.
            if (command.merged())
                window_.refreshElementGrid();
            else
                elementsChanged(elements);
        });
}

void ElementGridMenu::sort(SortMode mode)
{
    // An empty job returns before the selection is saved or a command is made.
    if (window_.job().elements.empty())
        return;
    // The selection stays on the same elements, wherever the sort puts them.
    // Kept as numbers: the ranges' own indexes do not outlive the grid's reset.
    QItemSelectionModel* selection = grid_->selectionModel();
    std::vector<std::array<int, 4>> before; // top, bottom, left, right
    for (const QItemSelectionRange& range : selection->selection())
        before.push_back({range.top(), range.bottom(), range.left(), range.right()});
    // Row -1 (no current cell) is carried through and skipped when the current cell is restored.
    const int currentRow = grid_->currentIndex().row();
    const int currentColumn = grid_->currentIndex().column();
    run(std::make_unique<SortElementsCommand>(mode), [&](SortElementsCommand& command) {
        window_.refreshElementGrid();
        // origin[i] is the old 0-based index of the element that now stands at position i.
        const std::vector<std::uint32_t>& origin = command.origin();
        std::vector<int> rowOf(origin.size()); // element k (0-based) stands on row k + 1
        // For example, origin {2, 0, 1} gives rowOf[2] = 1, rowOf[0] = 2 and rowOf[1] = 3.
        for (std::size_t i = 0; i < origin.size(); ++i)
            rowOf[origin[i]] = static_cast<int>(i) + 1;
        // Maps an old row to its new row. Row 0 and rows past the list keep their number, so with
        // the example above old row 1 becomes row 2.
        const auto moved = [&](int row) {
            return row >= 1 && static_cast<std::size_t>(row) <= rowOf.size() ? rowOf[static_cast<std::size_t>(row) - 1]
                                                                             : row;
        };
        // Moved rows that end up next to each other make one range again (all selected stays
        // a few ranges, not one per row).
        std::vector<std::array<int, 3>> rows; // column from, column to, row
        // Each saved range is split into single rows, each carried to its new row with the range's
        // column span.
        for (const auto& [top, bottom, left, right] : before)
            for (int row = top; row <= bottom; ++row)
                rows.push_back({left, right, moved(row)});
        // The lexicographic sort groups equal column spans and orders their rows upward, so
        // neighbours can be merged in one pass.
        std::sort(rows.begin(), rows.end());
        const QAbstractItemModel* model = grid_->model();
        QItemSelection after;
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i + 1;
            // The run grows while the span matches and the row is one more than the previous one.
            // For example, spans (0,5) on rows 1, 2 and 3 become a single range.
            while (j < rows.size() && rows[j][0] == rows[i][0] && rows[j][1] == rows[i][1] &&
                   rows[j][2] == rows[j - 1][2] + 1)
                ++j;
            after.select(model->index(rows[i][2], rows[i][0]), model->index(rows[j - 1][2], rows[i][1]));
            i = j;
        }
        if (currentRow >= 0)
            selection->setCurrentIndex(model->index(moved(currentRow), currentColumn), QItemSelectionModel::NoUpdate);
        selection->select(after, QItemSelectionModel::ClearAndSelect);
    });
}

// Oversize --------------------------------------------------------------------------------------

void ElementGridMenu::oversizeOnBandedSides()
{
    // Builds the changes from the job and the edge band catalogue; an empty list makes no command.
    std::vector<OversizeChange> changes = bandOversize(window_.job(), host_.edgeBandCatalogue());
    if (changes.empty())
        return;
    // A failed check shows its message and makes no command, so the job stays as it was.
    if (const OversizeCheck check = checkOversize(window_.job(), changes); check.fault != OversizeFault::None) {
        showText(check.message());
        return;
    }
    run(std::make_unique<OversizeCommand>(std::move(changes)),
        [&](OversizeCommand& command) { elementsChanged(command.changed()); });
}

void ElementGridMenu::typedOversize(bool selectedOnly)
{
    const Job& job = window_.job();
    const GridRows rows = selectedRows();
    // In the all-elements case an empty job still gets the question; the empty change list below
    // stops it instead.
    if (selectedOnly && (job.elements.empty() || rows.empty()))
        return;
    const std::optional<QString> answer =
        host_.ui().inputBox(text(selectedOnly ? kOversizeSelectedCaption : kOversizeAllCaption), text(kOversizePrompt),
                            QStringLiteral("0"));
    if (!answer)
        return;
    const std::optional<std::int32_t> millimetres = readOversizeAnswer(toStored(*answer));
    if (!millimetres) {
        // An answer that reads as a number but gave no value is reported as too large; any other
        // text only beeps.
        if (isNumberText(toStored(*answer), false))
            showText(kOversizeTooLargeText);
        else
            host_.ui().beep();
        return;
    }
    std::vector<OversizeChange> changes =
        korvadel::typedOversize(selectedOnly ? selectedElements(job, rows) : allElements(job), *millimetres);
    if (changes.empty())
        return;
    if (const OversizeCheck check = checkOversize(job, changes); check.fault != OversizeFault::None) {
        showText(check.message());
        return;
    }
    run(std::make_unique<OversizeCommand>(std::move(changes)),
        [&](OversizeCommand& command) { elementsChanged(command.changed()); });
}

// Colours and material ----------------------------------------------------------------------------

void ElementGridMenu::chooseColour(Colour colour)
{
    const ColourAccess access = colourAccess(colour);
    SettingsBlock& settings = host_.settings();
    const std::optional<QColor> chosen =
        host_.ui().chooseColour(colourFromSetting((settings.*access.get)(), window_.palette()));
    // Cancelling the dialog leaves the setting unchanged and does not tell the host.
    if (!chosen)
        return;
    (settings.*access.set)(settingFromColour(*chosen));
    host_.coloursChanged();
}

void ElementGridMenu::changeMaterial()
{
    const Job& job = window_.job();
    const GridRows rows = selectedRows();
    if (job.elements.empty() || rows.empty())
        return;
    const ElementSet elements = selectedElements(job, rows);
    if (!elements.empty()) {
        const int line = window_.materialChoice()->currentIndex();
        run(std::make_unique<ChangeMaterialCommand>(elements, static_cast<std::uint16_t>(line >= 0 ? line + 1 : 0)),
            [&](ChangeMaterialCommand&) { elementsChanged(elements); });
    }
    // Runs even when the selection held no elements, as long as the job and the selection are not
    // empty.
    makeEmptyRowCurrent();
}

} // namespace korvadel
