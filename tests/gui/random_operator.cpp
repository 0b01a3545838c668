/*
 * Generates seeded sequences of operator actions and replays them on a live main window with two
 * job windows, checking rules after each action. randomActions draws every action from one seeded
 * generator, and describe turns an action into a line for a failure report. runActions builds a
 * Session, feeds it the actions in order through run, and calls finish at the end. run dispatches
 * each kind to a driver that presses keys, clicks and triggers menu actions on the real widgets;
 * the drivers record in typed_ what was typed. The checks then compare the job before and after
 * the action against rules worked out from the typed texts alone. Each window keeps two snapshots,
 * start_ and end_, which undo and redo must restore.
 */
#include "random_operator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "entry/entry_dialog.h"
#include "entry/other_material_picker.h"
#include "gui_fixture.h"
#include "jobwindow/billing_items_page.h"
#include "jobwindow/element_grid_menu.h"
#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "jobwindow/material_choice_box.h"
#include "jobwindow/materials_page.h"
#include "jobwindow/unit_indicator.h"
#include "model/files/job_file.h"
#include "model/lists/side_lists.h"
#include "model/records/catalogue_records.h"
#include "model/screens/element_grid_text.h"
#include "operator_intent.h"
#include "platform/stored_text.h"
#include "shell/job_commands_ui.h"

namespace korvadel::testing::random_operator {
namespace {

using C = ElementGridModel;

// Looks up an action's name by the enum's integer value, so the names must stay in the same order
// as Kind's declaration, one for each of the 28 kinds.
const char* kindName(Kind kind)
{
    static const char* const names[] = {"quick entry",
                                        "click",
                                        "shift+click",
                                        "ctrl+click",
                                        "select all",
                                        "sort",
                                        "delete",
                                        "multiply",
                                        "priority",
                                        "texture",
                                        "counter-texture",
                                        "oversize",
                                        "change material",
                                        "remember",
                                        "cut",
                                        "recall",
                                        "cell edit",
                                        "undo",
                                        "redo",
                                        "undo all, redo all",
                                        "save",
                                        "form entry",
                                        "form correction",
                                        "band renumber",
                                        "switch window",
                                        "switch unit",
                                        "billing entry",
                                        "billing multiply"};
    // The cast turns the enum into an index; a value outside 0..27 would read past the table.
    return names[static_cast<int>(kind)];
}

} // namespace

// Builds the one-line form used in failure reports, for example: quick entry [window 1, at 0.42, n
// 17, "720", "", "2"]. Texts are quoted, so a blank text shows as "".
std::string describe(const Action& a)
{
    std::ostringstream out;
    out << kindName(a.kind) << " [window " << a.window << ", at " << a.at << ", n " << a.n;
    // toStdString gives UTF-8, so labels such as "Č ž š" print as they were typed.
    for (const QString& t : a.texts)
        out << ", \"" << t.toStdString() << "\"";
    out << "]";
    return out.str();
}

namespace {

// Texts an operator types into number fields: good ones, decimal commas (with more decimals than
// the unit has, and halves), blanks, letters, negative numbers, values at and past the limits.
const std::vector<QString> kLengths = {"720",    "720,5",  "555 ",  " 400",  "0,6",   "1.5",  "2440",
                                       "12a4",   "",       "65535", "65536", "70000", "0",    "-5",
                                       "99",     "1,2,3",  "100",   "300",   "12,35", "72,3", "720,57",
                                       "0,6015", "0,6005", "1,25",  "2,5",   "44,45", "0,05", "-0,6"};
// Piece counts: blanks, signs, a decimal comma, letters, and the values just inside and just past
// the 16-bit limit.
const std::vector<QString> kPieces = {"1", "2", "3 ", "1,5", "0", "65535", "65536", "x", "", "12", "4", "-4", "+2"};
// Multiply and oversize factors; 0, 1, negative and non-numbers check that such a factor is
// refused or has no effect, and 40000 drives quantities past 65535.
const std::vector<QString> kFactors = {"2", "3", "0", "1,5", "x", "", "40000", "1", "-2", " 3", "2,0"};
// Band texts for the form; "#k" is not typed as it stands but resolved by bandText into the id of
// one of the job's bands, so some entries always name a band that exists.
const std::vector<QString> kBandTexts = {"1", "2",  "12",  "3",  "0",  "",   "100", "9",
                                         "x", "21", "254", "#0", "#1", "#2", "#3"};
// Element labels, including an empty one and letters outside ASCII that typeText sends as
// text-only key events.
const std::vector<QString> kLabels = {"Polica", "Bok", "Vrata", "", "Leđa", "Č ž š", "Dno levo"};
// Texts offered as a band's new id, from the valid 1..254 range, the edges 0 and 255, and things
// that are not whole numbers.
const std::vector<QString> kBandIds = {"3", "100", "254", "255", "1", "0", "x", "", "7", "-5", "1,5", " 2"};
// Billing quantities; billingEntryRule decides per sign, blank and non-number what the job must
// then hold.
const std::vector<QString> kAmounts = {"3", "2,5", "1.25", "-4", "0", "x", "", "10", "0,5", "+2", "-0,5"};
// Item codes typed into the picker; only the full codes of the three catalogue records count as
// known in billingEntryRule, so short codes are judged by what the picker completes them to.
const std::vector<QString> kItemCodes = {"V", "N", "VIJAK-3", "S"};

// Draws an element uniformly; v must not be empty, since size() - 1 would wrap to the largest
// index. Every list above has entries.
template <typename T> const T& pick(std::mt19937& rng, const std::vector<T>& v)
{
    return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
}

} // namespace

// Every draw comes from one mt19937 in a fixed order, so the same seed and count give the same
// actions and a failing run can be replayed from its seed. Changing the order of draws, or adding
// one, changes every later action for a given seed.
std::vector<Action> randomActions(std::uint32_t seed, int count)
{
    std::mt19937 rng(seed);
    // A kind paired with its relative weight in the draw.
    struct Weighted {
        Kind kind;
        int weight;
    };
    // The weights add up to 109, so a quick entry is drawn with a probability of 14/109, about
    // 12.8%, and select all with 1/109, about 0.9%.
    const Weighted weights[] = {
        {Kind::QuickEntry, 14},
        {Kind::Click, 10},
        {Kind::ShiftClick, 6},
        {Kind::CtrlClick, 5},
        {Kind::SelectAll, 1},
        {Kind::Sort, 4},
        {Kind::Delete, 5},
        {Kind::Multiply, 3},
        {Kind::Priority, 3},
        {Kind::Texture, 3},
        {Kind::CounterTexture, 2},
        {Kind::Oversize, 2},
        {Kind::ChangeMaterial, 2},
        {Kind::Remember, 2},
        {Kind::Cut, 2},
        {Kind::Recall, 3},
        {Kind::CellEdit, 8},
        {Kind::Undo, 6},
        {Kind::Redo, 4},
        {Kind::UndoRedoAll, 1},
        {Kind::Save, 2},
        {Kind::FormEntry, 5},
        {Kind::FormCorrection, 5},
        {Kind::BandRenumber, 2},
        {Kind::SwitchWindow, 3},
        {Kind::SwitchUnit, 3},
        {Kind::BillingEntry, 2},
        {Kind::BillingMultiply, 1},
    };
    // The weights are copied in table order, so the index that choose returns is a position in
    // weights.
    std::vector<int> w;
    for (const Weighted& x : weights)
        w.push_back(x.weight);
    // discrete_distribution returns i with probability weight[i] / 109.
    std::discrete_distribution<int> choose(w.begin(), w.end());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action a;
        // The kind is drawn first; window, at and n follow it whatever the kind, so each action
        // uses the same three draws before its texts.
        a.kind = weights[choose(rng)].kind;
        // Window 0 or 1; Session::run takes it modulo the number of windows.
        a.window = std::uniform_int_distribution<int>(0, 1)(rng);
        // A fraction in [0, 1) that rowAt turns into a grid row.
        a.at = unit(rng);
        // A general number from 0 to 99 that each kind reads its own way: sort picks n % 5,
        // multiply and texture look at its parity, a form closes when n % 3 == 0.
        a.n = std::uniform_int_distribution<int>(0, 99)(rng);
        switch (a.kind) {
        // Length, width and pieces, in the order quickEntry types its three fields.
        case Kind::QuickEntry:
            a.texts = {pick(rng, kLengths), pick(rng, kLengths), pick(rng, kPieces)};
            break;
        // These kinds type one factor into the input box the command opens.
        case Kind::Multiply:
        case Kind::Oversize:
        case Kind::BillingMultiply:
            a.texts = {pick(rng, kFactors)};
            break;
        // Code for the picker's code field, then the quantity.
        case Kind::BillingEntry:
            a.texts = {pick(rng, kItemCodes), pick(rng, kAmounts)};
            break;
        // For a cell edit, n stops being a free number and becomes the column to edit.
        case Kind::CellEdit: {
            static const int columns[] = {C::Length, C::Width, C::Label, C::Quantity, C::LengthBands, C::WidthBands};
            // Example: n = 13 gives 13 % 6 = 1, the width column. The number first drawn is lost.
            a.n = columns[a.n % 6];
            // Each column gets texts of its own kind; the two band columns get a single digit
            // 0..5, which cellEdit sends as one key.
            if (a.n == C::Label)
                a.texts = {pick(rng, kLabels)};
            else if (a.n == C::Quantity)
                a.texts = {pick(rng, kPieces)};
            else if (a.n == C::LengthBands || a.n == C::WidthBands)
                a.texts = {QString::number(std::uniform_int_distribution<int>(0, 5)(rng))};
            else
                a.texts = {pick(rng, kLengths)};
            break;
        }
        // Eight texts whose positions match the text indices in Session::form's field table: 0 and
        // 1 sizes, 2 to 5 bands, 6 pieces, 7 label.
        case Kind::FormEntry:
        case Kind::FormCorrection:
            // Length, width, four bands, pieces, label; in a correction an empty text leaves the
            // field as it is.
            a.texts = {pick(rng, kLengths),   pick(rng, kLengths),   pick(rng, kBandTexts), pick(rng, kBandTexts),
                       pick(rng, kBandTexts), pick(rng, kBandTexts), pick(rng, kPieces),    pick(rng, kLabels)};
            // Each of the eight texts is blanked with probability 0.7 on its own, so most
            // corrections change one or two fields; all eight may come out blank.
            if (a.kind == Kind::FormCorrection)
                for (QString& t : a.texts)
                    if (unit(rng) < 0.7)
                        t = QString();
            break;
        // 60% of the time an id drawn uniformly from 100 to 254, otherwise a text from kBandIds.
        case Kind::BandRenumber:
            // Mostly into the range two digits cannot hold.
            a.texts = {unit(rng) < 0.6 ? QString::number(std::uniform_int_distribution<int>(100, 254)(rng))
                                       : pick(rng, kBandIds)};
            break;
        // n becomes a repeat count of 1 to 4; for example n = 57 gives 1 + 57 % 4 = 2 undos.
        case Kind::Undo:
        case Kind::Redo:
            a.n = 1 + a.n % 4;
            break;
        // The remaining kinds carry no texts and use only window, at and n.
        default:
            break;
        }
        actions.push_back(std::move(a));
    }
    return actions;
}

namespace {

// A job as its file bytes, the form every byte comparison in this file uses. If encoding fails the
// result is an empty vector.
std::vector<std::uint8_t> jobBytes(const Job& job)
{
    return encodeJobFile(job).value_or(std::vector<std::uint8_t>{});
}

// The job as undo and redo must bring it back: the bands' used lengths follow the elements (the
// window works them out when the statistics are shown and before a save), and the material chosen
// in the element page's list is a choice of the window, not an edit.
std::vector<std::uint8_t> undoneBytes(Job job, std::int32_t bandAllowance)
{
    // Recomputes the bands' used lengths from the elements with the window's allowance, so both
    // sides of a comparison have them derived the same way.
    refreshUsedLengths(job.edgeBands, job.elements, bandAllowance);
    // The chosen material is cleared on both sides, so a different choice in the list never counts
    // as a difference.
    job.currentMaterialPosition = 0;
    job.currentMaterialCode.clear();
    job.currentMaterialLabel.clear();
    // The code a job gets at its first save names the job; undo leaves it, as it leaves the file.
    job.jobCode.clear();
    // These bytes are compared only against another job put through the same function.
    return jobBytes(job);
}

// Reports how two record lists differ: first a different count, for example "elements: 9 instead
// of 8", otherwise the first 1-based position whose bytes differ. An empty string means the lists
// are equal. R must have bytes().
template <typename R> std::string listDifference(const char* name, const std::vector<R>& a, const std::vector<R>& b)
{
    if (a.size() != b.size())
        return std::string(name) + ": " + std::to_string(a.size()) + " instead of " + std::to_string(b.size());
    // Reached only when the sizes match, so a[i] and b[i] both exist.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].bytes() != b[i].bytes())
            return std::string(name) + " " + std::to_string(i + 1) + " differs";
    return {};
}

// Where two jobs differ, in words, for a failure report.
std::string jobDifference(const Job& actual, const Job& expected)
{
    // Compares only these six lists; a job that differs in another field yields an empty text.
    std::string out;
    for (const std::string& part : {listDifference("elements", actual.elements, expected.elements),
                                    listDifference("materials", actual.materials, expected.materials),
                                    listDifference("bands", actual.edgeBands, expected.edgeBands),
                                    listDifference("information", actual.addInfo, expected.addInfo),
                                    listDifference("open items", actual.openItems, expected.openItems),
                                    listDifference("booked items", actual.bookedItems, expected.bookedItems)})
        if (!part.empty())
            out += (out.empty() ? " (" : "; ") + part;
    return out.empty() ? out : out + ")";
}

// Types the text as keys; a letter beyond ASCII comes as its text alone, as a keyboard layout
// with that letter sends it.
void typeText(QWidget* widget, const QString& text)
{
    // Sends one character at a time, so a field's validator and maxLength act on each key as they
    // would on a keyboard.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            // ASCII goes through keyClick with the character, so Qt derives the key code and text
            // from it.
            QTest::keyClick(widget, c.toLatin1());
        } else {
            // Outside ASCII there is no key code, so a press and a release carry only the text;
            // widgets that read the event's text still receive the letter.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Three rounds, so events that were posted while earlier ones were being handled, such as queued
// signals and deferred repaints, are handled before the checks run. One round could leave
// follow-up events still queued.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One record for the catalogue of other materials, counted in pieces, with a stock of 100.
OtherMaterial otherMaterial(const char* code, const char* label, double price)
{
    OtherMaterial m;
    m.setCode(code);
    m.setLabel(label);
    m.setUnit("kom");
    m.setPricePerUnit(price);
    m.setStock(100);
    return m;
}

// The widths the fields must have: what a field does not take, the operator sees it refuse.
// A band field holds any band id (1 to 255); the quick entry's pieces four digits.
constexpr int kFormSizeWidth = 6;
// Three characters hold any band id up to 255; the form's band texts are cut to this width before
// intentRule reads them.
constexpr int kFormBandWidth = 3;
// Each form field is cut to its width before its text goes into FormTyping, so a longer text is
// judged as only the characters the field can hold.
constexpr int kFormPiecesWidth = 6;
// intentRule reads the quick entry's pieces through left(4); for example "65535" is judged as 6553
// and "65536" as 6553 too.
constexpr int kQuickPiecesWidth = 4;

// What the drivers saw of the typing of one action, for the intent rules.
struct Typed {
    // Set only once a form was found open, so intentRule judges only forms that were actually
    // typed.
    bool formRan = false;
    // Set from the action's kind when the form ran; a correction passes the element's current
    // values on, so blank fields keep them.
    bool correction = false;
    // Grid row minus one, so element index 0 is grid row 1.
    std::size_t corrected = 0; // index of the corrected element
    FormTyping form;
    // Empty when the chosen list row lies beyond the job's bands; then the renumbering is not
    // judged.
    std::optional<int> renumberedId; // the id of the band selected for a new id
    // True only when the editor's text equals the whole typed text, so an edit whose keys the
    // editor partly refused is not judged.
    bool cellEditor = false;         // a grid cell's editor opened and took the whole text
    int cellRow = 0;
    QString itemCode;  // the code the billing picker chose
    // Questions counted on the fake UI during the billing entry; a negative quantity may be taken
    // only after at least one.
    int questions = 0; // questions asked during the action
};

// Prints an intended element in the same shape as the Element overload below, so a report puts
// what should be and what is side by side: 720 x 400, 2 pcs, bands 1/0/3/0, "Polica".
std::string shown(const IntendedElement& e)
{
    std::ostringstream out;
    // Label bytes are converted back through fromStored, so stored letters print as text.
    out << e.length << " x " << e.width << ", " << e.pieces << " pcs, bands " << e.bands[0] << "/" << e.bands[1] << "/"
        << e.bands[2] << "/" << e.bands[3] << ", \"" << fromStored(e.label).toStdString() << "\"";
    return out.str();
}

std::string shown(const Element& e)
{
    const auto edges = e.edges();
    std::ostringstream out;
    // The edges are cast to int so uint8_t ids print as numbers rather than characters.
    out << e.length() << " x " << e.width() << ", " << e.quantity() << " pcs, bands " << int(edges[0]) << "/"
        << int(edges[1]) << "/" << int(edges[2]) << "/" << int(edges[3]) << ", \""
        << fromStored(e.label()).toStdString() << "\"";
    return out.str();
}

// The values a form or grid shows, taken from an element, in the shape the intent functions
// return, so the two can be compared with ==.
IntendedElement valuesOf(const Element& e)
{
    IntendedElement v;
    v.length = e.length();
    v.width = e.width();
    v.pieces = e.quantity();
    const auto edges = e.edges();
    // Sides in the element's own edge order.
    for (std::size_t s = 0; s < 4; ++s)
        v.bands[s] = edges[s];
    v.label = e.label();
    return v;
}

// `base` with the typed values.
Element withValues(Element e, const IntendedElement& v)
{
    // The casts narrow without checks, so values must already lie within the element's ranges; the
    // callers check 1..65535 for sizes and pieces before they build an expectation.
    e.setLength(static_cast<std::int32_t>(v.length));
    e.setWidth(static_cast<std::int32_t>(v.width));
    e.setQuantity(static_cast<std::uint16_t>(v.pieces));
    e.setEdges({static_cast<std::uint8_t>(v.bands[0]), static_cast<std::uint8_t>(v.bands[1]),
                static_cast<std::uint8_t>(v.bands[2]), static_cast<std::uint8_t>(v.bands[3])});
    // Everything not set here (grain, priority, material, information record) stays as it was in
    // e.
    e.setLabel(v.label);
    return e;
}

// The same values on the screen and the same hidden choices (grain, priority, material,
// information record); the bytes behind a short label may differ.
bool sameMeaning(const Element& a, const Element& b)
{
    // Compares the shown values and the hidden choices; bytes outside these fields are not
    // compared, so two labels that read the same match even if the bytes behind them differ.
    return valuesOf(a) == valuesOf(b) && a.texture() == b.texture() && a.priority() == b.priority() &&
           a.materialIndex() == b.materialIndex() && a.addInfoId() == b.addInfoId();
}

// Equal only when both lists have the same length and every element matches byte for byte.
bool sameElements(const ElementList& a, const ElementList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].bytes() != b[i].bytes())
            return false;
    return true;
}

// Band ids in the job's order; intendedFormElement gets these to tell a typed band id that exists
// from one that does not.
std::vector<std::uint16_t> bandIdsOf(const Job& job)
{
    std::vector<std::uint16_t> ids;
    for (const JobEdgeBand& b : job.edgeBands)
        ids.push_back(b.id());
    return ids;
}

// A band text of an action as the operator types it: "#k" is the id of the job's k-th band.
QString bandText(const QString& text, const Job& job)
{
    // A text without '#' is passed on as it was typed.
    if (!text.startsWith(QLatin1Char('#')))
        return text;
    // With no bands, "#k" turns into a blank field.
    if (job.edgeBands.empty())
        return {};
    // k is taken modulo the band count: "#3" with three bands gives index 0, the first band's id.
    // A non-number after '#' reads as 0.
    const auto k = static_cast<std::size_t>(text.mid(1).toInt()) % job.edgeBands.size();
    return QString::number(job.edgeBands[k].id());
}

// One session: a program folder, the main window and two job windows, and the checks.
class Session {
  public:
    // Builds the program folder, writes the settings and catalogues, starts the main window and
    // opens two job windows with known contents.
    Session()
    {
        // Each clear-after-entry setting is switched on, so after an entry the form starts blank
        // instead of carrying over the last values.
        SettingsBlock settings = workshopSettings();
        settings.setAskNewWindow(1);
        settings.setEdgeBandingEnabled(1);
        settings.setElementLabelsEnabled(1);
        settings.setEntryOrder(1);
        settings.setClearLengthAfterEntry(1);
        settings.setClearWidthAfterEntry(1);
        settings.setClearQuantityAfterEntry(1);
        settings.setClearLabelAfterEntry(1);
        settings.setClearBandsAfterEntry(1);
        // What the operator means by an entry is the element it typed, where it typed it: no
        // merge into an equal element, no sort, no oversize added.
        settings.setMergeEqualElements(0);
        settings.setSortAfterEntry(0);
        settings.setAutoOversize(0);
        // The settings and catalogues are written before startMainWindow, so the main window
        // starts with them.
        folder_.writeSettings(settings);
        // The three catalogue items that billingEntry waits for, in the shown count of 3, and that
        // billingEntryRule counts as known codes.
        writeRecords(folder_.file(QStringLiteral("OstMat.T01")),
                     std::vector<OtherMaterial>{otherMaterial("NOGA-10", "Noga 10 cm", 40),
                                                otherMaterial("SARKA-110", "Sarka 110", 12.5),
                                                otherMaterial("VIJAK-3", "Vijak 3 x 16", 0.5)});
        // The two boards each window adds to its materials below.
        writeRecords(
            folder_.file(QStringLiteral("Table.T01")),
            std::vector<BoardMaterial>{catalogueBoard("M1", "Iveral bela"), catalogueBoard("M2", "Iveral siva")});
        // Any question that has no scripted answer is answered Yes.
        ui_.unscriptedAnswer = Answer::Yes;
        main_ = startMainWindow(ui_, folder_);
        // A temporary folder of its own, removed with the session.
        main_->setRecoveryFolder(recovery_.path().toStdString());
        // Two windows, so actions alternate between them and every check runs in both.
        for (int i = 0; i < 2; ++i) {
            JobWindow* w = main_->commands().newJob();
            Job& job = w->job();
            // Ids 1, 2 and 3, so the element edges below, which use 0 to 3, always name a band the
            // job has or 0.
            job.edgeBands = {jobBand(1, "K22"), jobBand(2, "K33"), jobBand(3, "K40")};
            // Six elements in the first window and nine in the second. Example k = 2: 300 + 194 =
            // 494 by 200 + 82 = 282, with 1 + 2 % 3 = 3 pieces.
            for (int k = 0; k < 6 + 3 * i; ++k) {
                Element e = makeElement(300 + 97 * k, 200 + 41 * (k % 4), 1 + k % 3, "Start");
                // The first side gets k % 4 and the third k % 3; for k = 3 that is 3/0/0/0.
                // alwaysTrue treats 0 as no band.
                e.setEdges({static_cast<std::uint8_t>(k % 4), 0, static_cast<std::uint8_t>(k % 3), 0});
                job.elements.push_back(e);
            }
            // The grid is rebuilt after the elements were changed directly on the job.
            w->refreshElementGrid();
            // Both boards of the catalogue are the job's materials, chosen on its materials page.
            for (int m = 0; m < 2; ++m) {
                // Each catalogue board is chosen in the list and then added, as the materials
                // page's own button does.
                w->catalogueChoice()->setCurrentIndex(m);
                w->materialsPage()->addSelectedMaterial();
            }
            // Where the session starts: nothing to undo before it, and the figures the window
            // derives from the elements (the bands' used lengths) computed.
            w->refreshStatistics();
            // Clearing the undo stack makes this job the state that undoing everything must return
            // to.
            w->undoStack()->clear();
            // Marked as saved, so the first real change is the only reason for the window to be
            // modified.
            w->markSaved();
            windows_.push_back(w);
            // A copy of the job is stored in both start_ and end_; run keeps end_ up to date after
            // each change.
            start_.push_back(job);
            end_.push_back(job);
        }
        settle();
    }

    // The main window is destroyed first and its deferred deletions handled while ui_, folder_ and
    // the recovery folder still exist; only then are the members destroyed.
    ~Session()
    {
        main_.reset();
        settle();
    }

    // Runs one action; the text of the first broken rule, if any.
    std::optional<std::string> run(const Action& a)
    {
        // Kept in active_ so that save can name an unsaved file after the window.
        active_ = a.window % static_cast<int>(windows_.size());
        JobWindow* w = windows_[static_cast<std::size_t>(active_)];
        // Every action starts on the elements page, so keys and clicks reach the element grid.
        if (w->pages()->currentIndex() != JobWindow::ElementsPage)
            w->pages()->setCurrentIndex(JobWindow::ElementsPage);
        // Snapshots taken before the action: the file bytes to spot any change, a copy for the
        // rules, and the rows highlighted at that moment, since commands act on those.
        const std::vector<std::uint8_t> before = jobBytes(w->job());
        const Job jobBefore = w->job();
        // A reference into the copy jobBefore, so it stays valid while the window's job changes.
        const ElementList& elementsBefore = jobBefore.elements;
        const std::set<int> highlighted = highlightedElements(w);
        const int unitBefore = main_->settings().lengthUnit();
        // Cleared here, so a rule never reads what a driver saw during an earlier action.
        typed_ = {};
        switch (a.kind) {
        case Kind::QuickEntry:
            quickEntry(w, a);
            break;
        case Kind::Click:
        case Kind::ShiftClick:
        case Kind::CtrlClick:
            click(w, a);
            break;
        case Kind::SelectAll:
            w->elementGrid()->setFocus();
            QTest::keyClick(w->elementGrid(), Qt::Key_A, Qt::ControlModifier);
            break;
        // n % 5 chooses one of five sort actions, found by object name in the grid's menu.
        case Kind::Sort: {
            static const char* const sorts[] = {"Premaduzinielementa1", "Premasirinielementa1",
                                                "Premapovrsinielementa1", "Premaoznacielementa1",
                                                "Premaindexumaterijala1"};
            trigger(w, sorts[a.n % 5]);
            break;
        }
        // Any open cell editor is closed first, so the Delete key goes to the grid and not into
        // the editor.
        case Kind::Delete:
            closeEditor(w);
            w->elementGrid()->setFocus();
            QTest::keyClick(w->elementGrid(), Qt::Key_Delete);
            break;
        case Kind::Multiply:
            // Enter once on what the box offers when it asks again, then the operator gives up.
            ui_.inputs = {a.texts[0]};
            ui_.defaultInputs = 1;
            // An even n multiplies the selected elements and an odd n the whole list;
            // selectionRule and intentRule tell the two apart by the same parity.
            trigger(w, a.n % 2 == 0 ? "Pomnoziselektovaneelementesa1" : "Pomnozispisakelemenatasa1");
            // The scripted inputs are cleared afterwards, so a later box that has not been
            // scripted is not answered with this text.
            ui_.inputs.clear();
            ui_.defaultInputs = -1;
            break;
        case Kind::Priority:
            trigger(w, "Postaviprioritet1");
            break;
        case Kind::Texture:
            trigger(w, a.n % 2 == 0 ? "Postavinaselektovaneelemente1" : "Uklonisaselektovanihelemenata1");
            break;
        case Kind::CounterTexture:
            trigger(w, "Kontratexturanaselektovanimelementima1");
            break;
        case Kind::Oversize:
            ui_.inputs = {a.texts[0]};
            ui_.defaultInputs = 1;
            trigger(w, "Postavinadmerunasvestraniceselektovanihelelenata1");
            ui_.inputs.clear();
            ui_.defaultInputs = -1;
            break;
        case Kind::ChangeMaterial:
            changeMaterial(w, a);
            break;
        case Kind::Remember:
            trigger(w, "Zapamtielemente1");
            break;
        case Kind::Cut:
            trigger(w, "Isecielemente1");
            break;
        case Kind::Recall:
            trigger(w, "Pozovielemente1");
            break;
        case Kind::CellEdit:
            cellEdit(w, a);
            break;
        // Goes through the main window's actions, which apply to the active window and are skipped
        // while disabled.
        case Kind::Undo:
        case Kind::Redo:
            for (int i = 0; i < a.n; ++i)
                mainAction(a.kind == Kind::Undo ? "Opozovi1" : "Ponovi1", w);
            break;
        case Kind::UndoRedoAll:
            if (auto broken = undoRedoAll(w))
                return broken;
            break;
        case Kind::Save:
            if (auto broken = save(w))
                return broken;
            break;
        case Kind::FormEntry:
        case Kind::FormCorrection:
            form(w, a);
            break;
        case Kind::BandRenumber:
            bandRenumber(w, a);
            break;
        case Kind::SwitchWindow:
            // Changes no data; the checks still run, including the grid drawing after the window
            // was activated.
            main_->mdiArea()->setActiveSubWindow(w);
            break;
        case Kind::SwitchUnit:
            closeEditor(w);
            // A double click on the unit indicator; intentRule expects the next unit in the cycle
            // and the elements unchanged.
            QTest::mouseDClick(w->unitIndicator(), Qt::LeftButton);
            break;
        case Kind::BillingEntry:
            billingEntry(w, a);
            break;
        case Kind::BillingMultiply:
            billingMultiply(w, a);
            break;
        }
        // Lets the action's queued work finish before anything is compared.
        settle();
        // The last argument tells the rule whether the job's file bytes are unchanged, in which
        // case there is nothing to check.
        if (auto broken =
                selectionRule(a, elementsBefore, highlighted, w->job().elements, before == jobBytes(w->job())))
            return broken;
        if (auto broken = intentRule(a, jobBefore, w->job(), highlighted, unitBefore))
            return broken;
        // Checked in every window, not only in the one the action ran in.
        for (JobWindow* x : windows_)
            if (auto broken = alwaysTrue(x))
                return broken;
        // A window with nothing to redo is at its latest state: after any other action that state
        // becomes end_, and after an undo or redo it must equal end_. Windows that can still redo
        // are skipped.
        const bool undoOrRedo = a.kind == Kind::Undo || a.kind == Kind::Redo || a.kind == Kind::UndoRedoAll;
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            if (windows_[i]->undoStack()->canRedo())
                continue;
            if (!undoOrRedo)
                end_[i] = windows_[i]->job();
            else if (auto broken = atTheEnd(i))
                return broken;
        }
        // The grid's drawing is checked last, once the data is known to be right.
        return gridShowsTheModel(w);
    }

    // Undo to the first state and redo to the last of every window.
    std::optional<std::string> finish()
    {
        for (JobWindow* w : windows_)
            if (auto broken = undoRedoAll(w))
                return broken;
        return std::nullopt;
    }

  private:
    // Element positions (1-based) whose rows are highlighted.
    static std::set<int> highlightedElements(JobWindow* w)
    {
        // Grid rows double as 1-based element positions: row 1 is the first element, and row 0 and
        // rows past the count are left out.
        std::set<int> rows;
        const int count = static_cast<int>(w->job().elements.size());
        for (const QModelIndex& index : w->elementGrid()->selectionModel()->selectedIndexes())
            if (index.row() >= 1 && index.row() <= count)
                rows.insert(index.row());
        // A grid without a selection acts on its current row.
        const QModelIndex current = w->elementGrid()->currentIndex();
        if (w->elementGrid()->selectionModel()->selectedIndexes().isEmpty() && current.isValid() &&
            current.row() >= 1 && current.row() <= count)
            rows.insert(current.row());
        return rows;
    }

    // Commits an open cell editor with Return, so that later keys and actions do not go to it.
    void closeEditor(JobWindow* w)
    {
        // Only an open cell editor: Return on the grid itself would open a correction.
        if (QWidget* focus = QApplication::focusWidget();
            focus != nullptr && focus != w->elementGrid() && w->elementGrid()->isAncestorOf(focus)) {
            // Return in the editor commits its text to the model.
            QTest::keyClick(focus, Qt::Key_Return);
            settle();
        }
    }

    // Finds the grid menu's action by object name; a name not found does nothing, and the action's
    // own enabled state decides whether it runs.
    void trigger(JobWindow* w, const char* name)
    {
        closeEditor(w);
        auto* action = w->elementGridMenu()->findChild<QAction*>(QString::fromLatin1(name));
        if (action != nullptr)
            action->trigger();
    }

    // The window is made active first, so the main window's action applies to it; a disabled
    // action, such as undo with nothing to undo, is skipped.
    void mainAction(const char* name, JobWindow* w)
    {
        main_->mdiArea()->setActiveSubWindow(w);
        if (auto* action = main_->findChild<QAction*>(QString::fromLatin1(name));
            action != nullptr && action->isEnabled())
            action->trigger();
        settle();
    }

    // Maps the fraction to a row, clamped into 0..rows - 1. With 10 rows, at = 0.97 gives 9 and at
    // = 0.05 gives 0, the row that holds no element.
    [[nodiscard]] int rowAt(JobWindow* w, double at) const
    {
        const int rows = w->elementGridModel()->rowCount();
        // static_cast truncates, so every row gets an equal share of the fraction.
        return std::clamp(static_cast<int>(at * rows), 0, rows - 1);
    }

    // Clicks the centre of one cell with the action's modifier; the column is n % ColumnCount.
    void click(JobWindow* w, const Action& a)
    {
        closeEditor(w);
        QTableView* grid = w->elementGrid();
        const QModelIndex index = grid->model()->index(rowAt(w, a.at), a.n % C::ColumnCount);
        // The cell is scrolled into view and the layout settled before its rectangle is read, so
        // visualRect gives a point inside the viewport.
        grid->scrollTo(index);
        settle();
        const QRect cell = grid->visualRect(index);
        const Qt::KeyboardModifiers mods = a.kind == Kind::ShiftClick  ? Qt::ShiftModifier
                                           : a.kind == Kind::CtrlClick ? Qt::ControlModifier
                                                                       : Qt::NoModifier;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, cell.center());
    }

    void quickEntry(JobWindow* w, const Action& a)
    {
        // Typed in this order, each committed with Return.
        QLineEdit* fields[] = {w->firstEntryField(), w->widthEntryField(), w->quantityEntryField()};
        for (int i = 0; i < 3; ++i) {
            fields[i]->setFocus();
            // Select all and then Backspace empties the field with keys, as an operator would.
            fields[i]->selectAll();
            QTest::keyClick(fields[i], Qt::Key_Backspace);
            typeText(fields[i], a.texts[static_cast<std::size_t>(i)]);
            QTest::keyClick(fields[i], Qt::Key_Return);
            // Each Return may move the focus or add the element, so events are handled before the
            // next field.
            settle();
        }
        // Pieces lead on to "Prati teksturu" when the line shows it: Enter there too.
        if (auto* box = qobject_cast<QCheckBox*>(QApplication::focusWidget()); box != nullptr && w->isAncestorOf(box)) {
            QTest::keyClick(box, Qt::Key_Return);
            settle();
        }
    }

    // Edits one cell in edit mode: the first character goes to the grid and the rest to the editor
    // that opens.
    void cellEdit(JobWindow* w, const Action& a)
    {
        // With no elements there is no row to edit.
        if (w->job().elements.empty())
            return;
        closeEditor(w);
        // Edit mode is switched on, so typing on the grid opens a cell editor; form switches it
        // off for a correction.
        if (!w->editMode())
            w->editModeBox()->click();
        QTableView* grid = w->elementGrid();
        // Never row 0, which holds no element, so typed_.cellRow - 1 is a valid element index.
        const int row = std::max(1, rowAt(w, a.at));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, a.n));
        const QString& text = a.texts[0];
        if (a.n == C::LengthBands || a.n == C::WidthBands) {
            // Band columns take one digit key, for example Key_0 + 3 for "3"; intentRule does not
            // judge these.
            QTest::keyClick(grid, static_cast<Qt::Key>(Qt::Key_0 + text.toInt()));
            return;
        }
        // An empty text types nothing, so no editor opens and cellEditor stays false.
        if (text.isEmpty())
            return;
        typeText(grid, text.left(1));
        // Only when the first key opened an editor inside the grid does the rest of the text
        // follow.
        if (QWidget* editor = QApplication::focusWidget(); editor != nullptr && grid->isAncestorOf(editor)) {
            typeText(editor, text.mid(1));
            auto* line = qobject_cast<QLineEdit*>(editor);
            // For example, if "12a4" comes out as "124" because the editor refused a key, the edit
            // is not judged.
            typed_.cellEditor = line != nullptr && line->text() == text;
            typed_.cellRow = row;
            QTest::keyClick(editor, Qt::Key_Return);
        }
    }

    // Picks the material at n modulo the job's material count in the window's list, then triggers
    // the command that gives it to the selected elements.
    void changeMaterial(JobWindow* w, const Action& a)
    {
        const Job& job = w->job();
        if (job.materials.empty())
            return;
        w->materialChoice()->setCurrentIndex(a.n % static_cast<int>(job.materials.size()));
        settle();
        trigger(w, "Promenimaterijalzaelementenaselmat1");
    }

    // Opens the entry form if none is open, through the main window's ToolButton10, and attaches
    // it to w; returns null if no form appears.
    EntryDialog* openForm(JobWindow* w)
    {
        main_->mdiArea()->setActiveSubWindow(w);
        if (main_->entryDialog() == nullptr)
            main_->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
        EntryDialog* dialog = main_->entryDialog();
        if (dialog != nullptr)
            dialog->attachJobWindow(w);
        settle();
        return dialog;
    }

    // The operator types each field the focus comes to, in the form's own order, and presses
    // Enter; it stops when the focus comes back to a field it has typed (a refused value, or the
    // entry taken and the form ready for the next). In a correction an empty text leaves the
    // field as it was filled in.
    void form(JobWindow* w, const Action& a)
    {
        // A guarded pointer, since the form may close while it is being typed into; the loop stops
        // when it becomes null.
        QPointer<EntryDialog> dialog;
        const bool correction = a.kind == Kind::FormCorrection;
        if (correction) {
            if (w->job().elements.empty())
                return;
            closeEditor(w);
            // Edit mode is switched off, so Return on the grid opens a correction instead of a
            // cell editor.
            if (w->editMode())
                w->editModeBox()->click();
            QTableView* grid = w->elementGrid();
            grid->setFocus();
            // Never row 0, so the corrected index row - 1 is never negative.
            const int row = std::max(1, rowAt(w, a.at));
            grid->setCurrentIndex(grid->model()->index(row, C::Length));
            QTest::keyClick(grid, Qt::Key_Return);
            settle();
            dialog = main_->entryDialog();
            // If Return did not open a correcting form, nothing was typed and typed_.formRan stays
            // false.
            if (dialog == nullptr || !dialog->correcting())
                return;
            typed_.corrected = static_cast<std::size_t>(row - 1);
        } else {
            dialog = openForm(w);
            // A new element starts in the length field: a form left elsewhere is closed and
            // opened anew.
            if (dialog != nullptr && (dialog->correcting() || dialog->focusWidget() != dialog->findChild<QLineEdit*>(
                                                                                           QStringLiteral("Edit1")))) {
                main_->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
                settle();
                dialog = openForm(w);
            }
        }
        if (dialog == nullptr)
            return;
        typed_.formRan = true;
        typed_.correction = correction;
        FormTyping& typing = typed_.form;
        const Job& job = w->job();
        struct Field {
            const char* name;
            int text;
            int width;
        };
        // Each field's object name, its text index in the action, and its width; the label takes
        // 25 characters, the same cut cellEdit's rule uses.
        static const Field fields[] = {{"Edit1", 0, kFormSizeWidth},   {"Edit5", 1, kFormSizeWidth},
                                       {"Edit2", 2, kFormBandWidth},   {"Edit3", 3, kFormBandWidth},
                                       {"Edit4", 4, kFormBandWidth},   {"Edit6", 5, kFormBandWidth},
                                       {"Edit7", 6, kFormPiecesWidth}, {"Edit8", 7, 25}};
        // Fields already typed; the form's focus coming back to one of them ends the typing.
        std::set<QWidget*> visited;
        // At most 12 steps, more than the eight fields and the checkbox, and only while the form
        // is still open.
        for (int step = 0; step < 12 && main_->entryDialog() != nullptr && dialog != nullptr; ++step) {
            QWidget* focus = dialog->focusWidget();
            if (focus == nullptr || !visited.insert(focus).second)
                break;
            // The checkbox is answered with Return; being in visited, a second visit to it ends
            // the loop.
            if (focus->objectName() == QLatin1String("CheckBox1")) {
                QTest::keyClick(focus, Qt::Key_Return);
                settle();
                continue;
            }
            const Field* f = std::find_if(std::begin(fields), std::end(fields),
                                          [&](const Field& x) { return focus->objectName() == QLatin1String(x.name); });
            auto* field = qobject_cast<QLineEdit*>(focus);
            // Focus on a widget not in the table, or not a line edit, ends the typing.
            if (f == std::end(fields) || field == nullptr)
                break;
            QString text = a.texts[static_cast<std::size_t>(f->text)];
            // Indices 2 to 5 are band texts, so "#k" is resolved against the job as it was before
            // the form.
            if (f->text >= 2 && f->text <= 5)
                text = bandText(text, job);
            // In a correction a blank text leaves the field as it was filled in; everywhere else
            // the field is emptied and retyped, even with a blank text.
            const bool typedHere = !(correction && text.isEmpty());
            if (typedHere) {
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                typeText(field, text);
            }
            // What the field takes: the keys past its width are not the operator's concern.
            const std::string meant = toStored(text.left(f->width));
            // What the field shows after the typing; it may differ from meant when the field
            // refused keys.
            const std::string seen = toStored(field->text());
            // Fills FormTyping from the field's text index, so intendedFormElement sees sizes,
            // bands, pieces and label in its own slots.
            switch (f->text) {
            case 0:
            case 1:
                typing.sizes[static_cast<std::size_t>(f->text)] = meant;
                typing.sizesShown[static_cast<std::size_t>(f->text)] = seen;
                typing.sizeTyped[static_cast<std::size_t>(f->text)] = typedHere;
                break;
            case 6:
                typing.pieces = meant;
                typing.piecesShown = seen;
                typing.piecesTyped = typedHere;
                break;
            case 7:
                typing.label = meant;
                typing.labelTyped = typedHere;
                break;
            default: {
                // Upper, lower, left, right in the form's order 2, 3, 4, 5.
                const auto side = static_cast<std::size_t>(f->text - 2);
                typing.bands[side] = meant;
                typing.bandTyped[side] = typedHere;
                break;
            }
            }
            // Return moves the focus on or takes the entry; the next step reads where the focus
            // went.
            QTest::keyClick(field, Qt::Key_Return);
            settle();
        }
        // Whatever the form holds now is left; the next form action starts anew.
        if (main_->entryDialog() != nullptr && a.n % 3 == 0)
            main_->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
        settle();
    }

    // Selects a band in the form's band list and triggers its context menu's change-id action with
    // the action's text scripted as the answer.
    void bandRenumber(JobWindow* w, const Action& a)
    {
        EntryDialog* dialog = openForm(w);
        if (dialog == nullptr)
            return;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"));
        if (list == nullptr || list->count() == 0)
            return;
        // The list row is n modulo the row count.
        list->setCurrentRow(a.n % list->count());
        const auto position = static_cast<std::size_t>(list->currentRow());
        // A row within the job's bands records the id being changed; rows past them leave
        // renumberedId empty, so intentRule does not judge them.
        if (position < w->job().edgeBands.size())
            typed_.renumberedId = w->job().edgeBands[position].id();
        ui_.inputs = {a.texts[0]};
        // Matches by the start of the caption, so a caption that goes on past that prefix still
        // matches.
        for (QAction* action : dialog->findChild<QMenu*>(QStringLiteral("PM1"))->actions())
            if (action->text().startsWith(QStringLiteral("Promeni ID")))
                action->trigger();
        ui_.inputs.clear();
    }

    // Insert on the billing page opens the picker: a code typed (completed from the start), Enter,
    // the quantity, Enter; the picker is closed after it.
    void billingEntry(JobWindow* w, const Action& a)
    {
        // The picker is opened from the billing page's grid, so that page is shown and given focus
        // first.
        main_->mdiArea()->setActiveSubWindow(w);
        w->pages()->setCurrentIndex(JobWindow::BillingPage);
        settle();
        QTableView* grid = w->billingPage()->grid();
        grid->setFocus();
        // Counted before and after the Insert, so only questions asked during this entry count.
        const qsizetype questions = ui_.questions.size();
        // Runs when the picker's modal comes up; it waits up to 5 s for the three catalogue rows
        // to show, so the code typed can be completed.
        whenModalShows([this, &a](QWidget* modal) {
            auto* picker = qobject_cast<OtherMaterialPicker*>(modal);
            if (picker == nullptr || !QTest::qWaitFor([&] { return picker->gridModel()->shownCount() == 3; }, 5000))
                return;
            auto* code = picker->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            auto* quantity = picker->findChild<QLineEdit*>(QStringLiteral("Edit7"));
            code->setFocus();
            typeText(code, a.texts[0]);
            // The code as the field holds it after completion; billingEntryRule compares the added
            // item's code with this.
            typed_.itemCode = code->text();
            QTest::keyClick(code, Qt::Key_Return);
            // If Return did not move the focus to the quantity field, the code was not accepted
            // and nothing more is typed.
            if (QApplication::focusWidget() != quantity)
                return;
            quantity->selectAll();
            QTest::keyClick(quantity, Qt::Key_Backspace);
            typeText(quantity, a.texts[1]);
            QTest::keyClick(quantity, Qt::Key_Return);
        });
        QTest::keyClick(grid, Qt::Key_Insert);
        settle();
        typed_.questions = static_cast<int>(ui_.questions.size() - questions);
        // Back to the elements page, which the next action and the grid check expect.
        w->pages()->setCurrentIndex(JobWindow::ElementsPage);
    }

    // Scripts the factor for the billing list's multiply command, found by object name on the
    // window.
    void billingMultiply(JobWindow* w, const Action& a)
    {
        ui_.inputs = {a.texts[0]};
        ui_.defaultInputs = 1;
        if (auto* action = w->findChild<QAction*>(QStringLiteral("Pomnoziceospisaksa1")))
            action->trigger();
        ui_.inputs.clear();
        ui_.defaultInputs = -1;
    }

    // Undoes until nothing is left, checks that the start job came back and the always-true rules
    // hold, then redoes to the end and checks end_.
    std::optional<std::string> undoRedoAll(JobWindow* w)
    {
        closeEditor(w);
        // The window's position in windows_, so start_ and end_ are read for the same window.
        const std::size_t index =
            static_cast<std::size_t>(std::find(windows_.begin(), windows_.end(), w) - windows_.begin());
        QUndoStack* stack = w->undoStack();
        int guard = 0;
        // The guard caps the undo and redo steps together at 100000 and then 200000.
        while (stack->canUndo() && guard++ < 100000)
            mainAction("Opozovi1", w);
        const std::int32_t allowance = main_->settings().edgeBandAllowance();
        // Both jobs are normalised through undoneBytes, so used lengths and material choice never
        // count as a difference.
        if (undoneBytes(w->job(), allowance) != undoneBytes(start_[index], allowance))
            return "undo back to the start does not give the starting job" + jobDifference(w->job(), start_[index]);
        if (auto broken = alwaysTrue(w))
            return "after undoing everything: " + *broken;
        // The guard counts on from the undos, so the redo loop ends after at most 200000 steps in
        // total.
        while (stack->canRedo() && guard++ < 200000)
            mainAction("Ponovi1", w);
        return atTheEnd(index);
    }

    // With nothing left to redo, the job is the one the last change left.
    std::optional<std::string> atTheEnd(std::size_t index)
    {
        // Checks only when redo is no longer possible; otherwise the window is somewhere in its
        // history and end_ does not apply.
        JobWindow* w = windows_[index];
        const std::int32_t allowance = main_->settings().edgeBandAllowance();
        if (!w->undoStack()->canRedo() && undoneBytes(w->job(), allowance) != undoneBytes(end_[index], allowance))
            return "redo to the end does not give the last job" + jobDifference(w->job(), end_[index]);
        return std::nullopt;
    }

    // Saves through the main window's ToolButton15, then checks that the job is no longer modified
    // and that the file on disk, read back and loaded, is the job in memory.
    std::optional<std::string> save(JobWindow* w)
    {
        closeEditor(w);
        main_->mdiArea()->setActiveSubWindow(w);
        // A window without a file is saved into the program folder under its position in windows_,
        // "Posao 1.tab" or "Posao 2.tab".
        const QString path =
            w->filePath().isEmpty() ? folder_.file(QStringLiteral("Posao %1.tab").arg(active_ + 1)) : w->filePath();
        ui_.fileNames = {path};
        main_->findChild<QAction*>(QStringLiteral("ToolButton15"))->trigger();
        // The scripted file name is cleared, so a later file dialog gets no answer from this save.
        ui_.fileNames.clear();
        settle();
        // An empty list is refused with a message and nothing is written.
        if (w->job().elements.empty())
            return std::nullopt;
        // The report ends with the last three fake UI events, such as a message that refused the
        // save.
        if (w->isModified())
            return "the save left the job modified (" +
                   ui_.events.mid(std::max<qsizetype>(0, ui_.events.size() - 3))
                       .join(QStringLiteral("; "))
                       .toStdString() +
                   ")";
        JobFileContents read;
        if (readJobFile(path.toStdString(), read) != rc::Ok)
            return "the saved file cannot be read back";
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "the saved file cannot be opened";
        const QByteArray bytes = file.readAll();
        const std::vector<std::uint8_t> memory = jobBytes(w->job());
        // The raw file must equal the encoding of the job in memory, byte for byte.
        if (std::vector<std::uint8_t>(bytes.begin(), bytes.end()) != memory)
            return "the saved file differs from the job in memory";
        // Loaded again, the file is the job in memory (the window's choice of material aside).
        read.job.currentMaterialPosition = w->job().currentMaterialPosition;
        // A job without information texts is loaded with the one blank record every loaded job has.
        if (w->job().addInfo.empty() && read.job.addInfo.size() == 1 &&
            read.job.addInfo[0].bytes() == AddInfoRecord().bytes())
            read.job.addInfo.clear();
        if (jobBytes(read.job) != memory)
            return "the saved file loads as another job" + jobDifference(read.job, w->job());
        // Recomputed with the same allowance, the used lengths must equal what the job holds, so a
        // save leaves them derived from the elements.
        JobEdgeBandList bands = w->job().edgeBands;
        refreshUsedLengths(bands, w->job().elements, main_->settings().edgeBandAllowance());
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (bands[i].bytes() != w->job().edgeBands[i].bytes())
                return "the saved band lengths do not follow the elements";
        return std::nullopt;
    }

    // A command on the selected elements changes exactly the highlighted ones.
    static std::optional<std::string> selectionRule(const Action& a, const ElementList& before,
                                                    const std::set<int>& highlighted, const ElementList& after,
                                                    bool unchanged)
    {
        // A job with the same file bytes passes; every other case below needs some change.
        if (unchanged)
            return std::nullopt;
        // Commands that rewrite selected elements where they stand; a multiply with an even n
        // counts, since it acts on the selected elements.
        const bool inPlace = a.kind == Kind::Priority || a.kind == Kind::Texture || a.kind == Kind::CounterTexture ||
                             a.kind == Kind::Oversize || a.kind == Kind::ChangeMaterial ||
                             (a.kind == Kind::Multiply && a.n % 2 == 0);
        if (inPlace) {
            if (after.size() != before.size())
                return "a command on selected elements changed the number of elements";
            for (std::size_t i = 0; i < before.size(); ++i)
                if (before[i].bytes() != after[i].bytes() && highlighted.count(static_cast<int>(i + 1)) == 0)
                    return "element " + std::to_string(i + 1) + " changed but was not highlighted";
        }
        // The expected list is the old one without the highlighted positions, in the same order.
        // Example: five elements, with 2 and 4 highlighted, leave elements 1, 3 and 5.
        if (a.kind == Kind::Delete || a.kind == Kind::Cut) {
            ElementList expected;
            for (std::size_t i = 0; i < before.size(); ++i)
                if (highlighted.count(static_cast<int>(i + 1)) == 0)
                    expected.push_back(before[i]);
            bool same = expected.size() == after.size();
            for (std::size_t i = 0; same && i < after.size(); ++i)
                same = expected[i].bytes() == after[i].bytes();
            if (!same)
                return "the delete removed other elements than the highlighted ones";
        }
        return std::nullopt;
    }

    // What the job must hold after a typed action, worked out from what was typed and the job
    // before it (operator_intent.h), never from the program's own reading.
    std::optional<std::string> intentRule(const Action& a, const Job& before, const Job& after,
                                          const std::set<int>& highlighted, int unit)
    {
        // Unit 2 prints as cm, 3 as m, any other as mm; the name appears only in reports.
        const std::string unitName = unit == 2 ? "cm" : unit == 3 ? "m" : "mm";
        switch (a.kind) {
        case Kind::QuickEntry: {
            // Sizes are read in the unit that was shown before the action, the same way the
            // operator read the field.
            const std::optional<std::int64_t> length = intendedMillimetres(toStored(a.texts[0]), unit);
            const std::optional<std::int64_t> width = intendedMillimetres(toStored(a.texts[1]), unit);
            const std::optional<std::int64_t> pieces = intendedWhole(toStored(a.texts[2].left(kQuickPiecesWidth)));
            // A quick entry is taken only with length, width and pieces all in 1..65535.
            const auto holds = [](const std::optional<std::int64_t>& v) { return v && *v >= 1 && *v <= 65535; };
            const std::string typed = "\"" + a.texts[0].toStdString() + "\" x \"" + a.texts[1].toStdString() +
                                      "\", \"" + a.texts[2].toStdString() + "\" pcs in " + unitName;
            // Any value out of range, or no material chosen in the window, means the entry must be
            // refused and the elements left byte for byte.
            if (!holds(length) || !holds(width) || !holds(pieces) || before.currentMaterialCode.empty()) {
                if (!sameElements(before.elements, after.elements))
                    return "the quick entry took what it must refuse (" + typed + ")";
                return std::nullopt;
            }
            IntendedElement v;
            v.length = *length;
            v.width = *width;
            v.pieces = *pieces;
            return newElementRule("the quick entry", typed, v, before, after);
        }
        case Kind::FormEntry:
        case Kind::FormCorrection: {
            // A form that never ran was not typed, so there is nothing to judge.
            if (!typed_.formRan)
                return std::nullopt;
            std::optional<IntendedElement> current;
            // A correction passes the element's current values, so blank fields keep them.
            if (typed_.correction)
                current = valuesOf(before.elements[typed_.corrected]);
            const std::optional<FormIntent> intent = intendedFormElement(typed_.form, bandIdsOf(before), unit, current);
            // No intent means the typing cannot be judged, and the action passes.
            if (!intent)
                return std::nullopt;
            const FormTyping& t = typed_.form;
            std::ostringstream typed;
            typed << "\"" << t.sizes[0] << "\" x \"" << t.sizes[1] << "\" in " << unitName << ", bands \"" << t.bands[0]
                  << "\" \"" << t.bands[1] << "\" \"" << t.bands[2] << "\" \"" << t.bands[3] << "\", \"" << t.pieces
                  << "\" pcs";
            if (intent->outcome == FormIntent::Outcome::Refused) {
                if (!sameElements(before.elements, after.elements))
                    return "the form took what it must refuse (" + typed.str() + ")";
                return std::nullopt;
            }
            if (!typed_.correction)
                return newElementRule("the form", typed.str(), intent->element, before, after);
            // A correction that changes nothing leaves the element byte for byte; one that changes
            // a value writes the element anew (what it does not show, it keeps).
            const std::size_t i = typed_.corrected;
            // same means the typed values equal the element's current ones; then the element must
            // not change at all.
            const bool same = valuesOf(before.elements[i]) == intent->element;
            bool fine = after.elements.size() == before.elements.size();
            // The corrected element, if changed, is compared by meaning against the old element
            // with the typed values; every other element must match byte for byte.
            for (std::size_t k = 0; fine && k < before.elements.size(); ++k)
                fine = k == i && !same ? sameMeaning(after.elements[k], withValues(before.elements[k], intent->element))
                                       : after.elements[k].bytes() == before.elements[k].bytes();
            if (!fine) {
                // untouched reports that the whole job stayed the same, or that the element no
                // longer exists.
                const bool untouched = jobBytes(before) == jobBytes(after) || i >= after.elements.size();
                std::string is = "gone";
                if (i < after.elements.size()) {
                    is = shown(after.elements[i]);
                    const auto& x = after.elements[i].bytes();
                    const auto& y = before.elements[i].bytes();
                    // When nothing should have changed, the report names the first byte that did
                    // change.
                    const auto at = std::mismatch(x.begin(), x.end(), y.begin()).first;
                    if (same && at != x.end())
                        is += ", byte " + std::to_string(at - x.begin()) + " changed";
                }
                return "the corrected element is not what was typed (" + typed.str() + ": element " +
                       std::to_string(i + 1) + " should be " + shown(intent->element) +
                       (untouched ? ", unchanged: " : ", is ") + is + ")";
            }
            return std::nullopt;
        }
        case Kind::CellEdit: {
            if (!typed_.cellEditor)
                return std::nullopt;
            // cellRow is at least 1 (cellEdit uses max(1, ...)), so i is a valid index into
            // before.
            const auto i = static_cast<std::size_t>(typed_.cellRow - 1);
            ElementList expected = before.elements;
            Element& e = expected[i];
            const std::string text = toStored(a.texts[0]);
            // A size outside 1..65535, or one that cannot be read, leaves the element as it was.
            if (a.n == C::Length || a.n == C::Width) {
                const std::optional<std::int64_t> mm = intendedMillimetres(text, unit);
                if (mm && *mm >= 1 && *mm <= 65535)
                    (a.n == C::Length ? e.setLength(static_cast<std::int32_t>(*mm))
                                      : e.setWidth(static_cast<std::int32_t>(*mm)));
            } else if (a.n == C::Quantity) {
                const std::optional<std::int64_t> pieces = intendedWhole(text);
                if (pieces && *pieces >= 1 && *pieces <= 65535)
                    e.setQuantity(static_cast<std::uint16_t>(*pieces));
            } else if (a.n == C::Label) {
                // The label keeps only its first 25 bytes, as the form's label field does.
                e.setLabel(text.substr(0, 25));
            } else {
                // Band columns are not judged here.
                return std::nullopt;
            }
            if (!sameElements(expected, after.elements))
                return "a grid cell does not hold what was typed (\"" + a.texts[0].toStdString() + "\" in " + unitName +
                       ": element " + std::to_string(i + 1) + " should be " + shown(e) + ", is " +
                       (i < after.elements.size() ? shown(after.elements[i]) : std::string("gone")) + ")";
            return std::nullopt;
        }
        case Kind::Multiply: {
            // Only a factor above 1 changes anything; 0, 1, negative and non-numbers expect the
            // elements to stay the same.
            const std::optional<std::int64_t> factor = intendedFactor(toStored(a.texts[0]));
            ElementList expected = before.elements;
            bool fits = true;
            if (factor && *factor > 1)
                for (std::size_t i = 0; i < expected.size(); ++i)
                    if (a.n % 2 != 0 || highlighted.count(static_cast<int>(i + 1)) != 0) {
                        const std::int64_t product = expected[i].quantity() * *factor;
                        fits = fits && product <= 65535;
                        expected[i].setQuantity(static_cast<std::uint16_t>(std::min<std::int64_t>(product, 65535)));
                    }
            // If any product is past 65535 the whole multiply is refused. Example: 3 pieces times
            // 40000 = 120000, so no element changes.
            if (!fits)
                expected = before.elements;
            if (!sameElements(expected, after.elements))
                return "a multiply is not by the typed factor nor refused (\"" + a.texts[0].toStdString() + "\")";
            return std::nullopt;
        }
        case Kind::BandRenumber: {
            if (!typed_.renumberedId)
                return std::nullopt;
            // Band ids are kept in a map from id to code, so the comparison ignores the bands'
            // order in the list.
            const std::uint16_t from = static_cast<std::uint16_t>(*typed_.renumberedId);
            const std::optional<std::int64_t> to = intendedBandId(toStored(a.texts[0]));
            std::map<std::uint16_t, std::string> bands;
            for (const JobEdgeBand& b : before.edgeBands)
                bands[b.id()] = b.code();
            ElementList expected = before.elements;
            // A valid new id different from the old one moves the band's code to it and renumbers
            // every element side that used the old id; otherwise everything stays as it was.
            if (to && *to != from) {
                const auto id = static_cast<std::uint16_t>(*to);
                bands[id] = bands[from];
                bands.erase(from);
                for (Element& e : expected) {
                    auto edges = e.edges();
                    for (std::uint8_t& side : edges)
                        if (side == from)
                            side = static_cast<std::uint8_t>(id);
                    e.setEdges(edges);
                }
            }
            std::map<std::uint16_t, std::string> afterBands;
            for (const JobEdgeBand& b : after.edgeBands)
                afterBands[b.id()] = b.code();
            if (afterBands != bands || !sameElements(expected, after.elements))
                return "a band did not get the typed id nor kept its own (band " + std::to_string(from) + ", \"" +
                       a.texts[0].toStdString() + "\")";
            return std::nullopt;
        }
        case Kind::SwitchUnit:
            // Activating the window may take up the material chosen in its list; the elements stay.
            if (main_->settings().lengthUnit() != unit % 3 + 1 || !sameElements(before.elements, after.elements))
                return std::string("a double click on the unit did not show the next unit alone");
            return std::nullopt;
        case Kind::BillingEntry:
            return billingEntryRule(a, before, after);
        case Kind::BillingMultiply: {
            const std::optional<std::int64_t> factor = intendedFactor(toStored(a.texts[0]));
            // Multiplied means the same number of items, each quantity times the factor within a
            // relative tolerance of 1e-9.
            bool multiplied = factor && *factor > 1 && after.openItems.size() == before.openItems.size();
            for (std::size_t i = 0; multiplied && i < before.openItems.size(); ++i) {
                const double want = before.openItems[i].quantity() * static_cast<double>(*factor);
                multiplied = std::abs(after.openItems[i].quantity() - want) <= 1e-9 * std::max(1.0, std::abs(want));
            }
            const bool same = listDifference("", before.openItems, after.openItems).empty();
            // A factor from 2 up to 1000000 must multiply; any other factor passes if the items
            // stay the same or are multiplied.
            if (!(factor && *factor > 1 && *factor <= 1000000 ? multiplied : same || multiplied))
                return "a billing multiply is not by the typed factor nor refused (\"" + a.texts[0].toStdString() +
                       "\")";
            return std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

    // A new element, the last of the list, with the typed values; every other byte as a new
    // element has it (grain and material are the window's choice, not typed).
    static std::optional<std::string> newElementRule(const char* where, const std::string& typed,
                                                     const IntendedElement& v, const Job& before, const Job& after)
    {
        // The new element must be appended last, with every other element unchanged.
        const ElementList& list = after.elements;
        Element base;
        // Grain and material are the window's choice, so they are copied from the element actually
        // added; if no element was added the default Element is used.
        if (list.size() == before.elements.size() + 1) {
            base.setTexture(list.back().texture());
            base.setMaterialIndex(list.back().materialIndex());
        }
        ElementList expected = before.elements;
        expected.push_back(withValues(base, v));
        if (sameElements(expected, list))
            return std::nullopt;
        std::string is = "nothing added";
        if (list.size() == before.elements.size() + 1)
            is = shown(list.back());
        return std::string(where) + " made another element than was typed (" + typed + ": should be " + shown(v) +
               ", is " + is + ")";
    }

    // A positive quantity adds the item with it; a negative one is refused, or taken only after
    // a question; 0 or a blank adds nothing or an item of 0; what is no number adds nothing.
    std::optional<std::string> billingEntryRule(const Action& a, const Job& before, const Job& after) const
    {
        // Items are matched as whole 129-byte records; each old one found after the entry is
        // removed once, so duplicates are counted correctly.
        std::vector<std::array<std::uint8_t, 129>> added;
        std::vector<std::array<std::uint8_t, 129>> old;
        for (const BillingItem& item : before.openItems)
            old.push_back(item.bytes());
        for (const BillingItem& item : after.openItems) {
            const auto at = std::find(old.begin(), old.end(), item.bytes());
            if (at != old.end())
                old.erase(at);
            else
                added.push_back(item.bytes());
        }
        const std::string typed = "\"" + a.texts[0].toStdString() + "\", \"" + a.texts[1].toStdString() + "\"";
        // Every old item must still be there and at most one item may be new.
        if (!old.empty() || added.size() > 1)
            return "a billing entry changed other items (" + typed + ")";
        const std::optional<double> amount = intendedAmount(toStored(a.texts[1]));
        // The three codes of the catalogue; any other code the picker ended with must add nothing.
        const bool known = typed_.itemCode == QStringLiteral("NOGA-10") ||
                           typed_.itemCode == QStringLiteral("SARKA-110") ||
                           typed_.itemCode == QStringLiteral("VIJAK-3");
        std::optional<double> quantity;
        if (!added.empty()) {
            const BillingItem& item = *std::find_if(after.openItems.begin(), after.openItems.end(),
                                                    [&](const BillingItem& i) { return i.bytes() == added[0]; });
            quantity = item.quantity();
            if (fromStored(item.code()) != typed_.itemCode)
                return "a billing entry added another item than was chosen (" + typed + ")";
        }
        const bool blank = a.texts[1].trimmed().isEmpty();
        bool fine = false;
        // An unknown code, or an amount that is not a number, adds nothing; blank or 0 adds
        // nothing or an item of 0; a positive amount adds exactly that; a negative one adds
        // nothing, or adds exactly that only after a question. Example: "-4" on VIJAK-3 passes
        // with an item of -4 only if a question was asked.
        if (!known || (!amount && !blank))
            fine = !quantity;
        else if (blank || *amount == 0)
            fine = !quantity || *quantity == 0;
        else if (*amount > 0)
            fine = quantity && std::abs(*quantity - *amount) < 1e-9;
        else
            fine = !quantity || (typed_.questions > 0 && std::abs(*quantity - *amount) < 1e-9);
        if (!fine)
            return "a billing entry does not hold the typed quantity (" + typed + ": " +
                   (quantity ? std::to_string(*quantity) : std::string("nothing added")) + ")";
        return std::nullopt;
    }

    // The grid on the screen is what a full repaint from the model draws: no row left over from
    // before a change, none squeezed or drawn twice.
    std::optional<std::string> gridShowsTheModel(JobWindow* w)
    {
        // Skipped while the grid is hidden or a cell editor has the focus, since an open editor
        // draws over the cells.
        QTableView* grid = w->elementGrid();
        if (!grid->isVisible() ||
            (QApplication::focusWidget() != nullptr && grid->isAncestorOf(QApplication::focusWidget())))
            return std::nullopt;
        QWidget* viewport = grid->viewport();
        // The viewport's corner in the main window's coordinates, so the grab takes exactly the
        // grid's cells from the screen.
        const QPoint origin = viewport->mapTo(main_.get(), QPoint(0, 0));
        auto grab = [&] {
            return main_->screen()
                ->grabWindow(main_->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage shown = grab();
        // update schedules a full repaint from the model and settle lets it happen; the screen
        // must then look the same as before.
        viewport->update();
        settle();
        if (grab() != shown)
            return std::string("the grid on the screen differs from a full repaint of the model");
        return std::nullopt;
    }

    // What holds after every action, in every window.
    std::optional<std::string> alwaysTrue(JobWindow* w)
    {
        // Checked after each action in every window and after undoing everything.
        const Job& job = w->job();
        const int count = static_cast<int>(job.elements.size());
        // The job may hold at most kMaxJobElements elements.
        if (job.elements.size() > kMaxJobElements)
            return "more than 65535 elements";
        ElementGridModel* model = w->elementGridModel();
        // The model has one row more than there are elements: row 0 and one row per element, the
        // layout highlightedElements relies on.
        if (model->rowCount() != count + 1)
            return "the grid model has " + std::to_string(model->rowCount()) + " rows for " + std::to_string(count) +
                   " elements";
        // The view's header must show the same row count as the model, so no row is left over or
        // missing on screen.
        if (w->elementGrid()->verticalHeader()->count() != count + 1)
            return "the grid shows " + std::to_string(w->elementGrid()->verticalHeader()->count()) + " rows for " +
                   std::to_string(count) + " elements";
        for (int i = 0; i < count; ++i) {
            const Element& e = job.elements[static_cast<std::size_t>(i)];
            // Id 0 means no band; any other id must belong to one of the job's bands.
            for (std::uint8_t id : e.edges())
                if (id != 0 && !idExists(job.edgeBands, id))
                    return "element " + std::to_string(i + 1) + " refers to band " + std::to_string(id) +
                           ", which the job lacks";
            // A material index from 0 up to the number of materials passes.
            if (e.materialIndex() > job.materials.size())
                return "element " + std::to_string(i + 1) + " refers to material " + std::to_string(e.materialIndex()) +
                       ", which the job lacks";
            // Sizes must lie in 1..65535.
            if (e.length() <= 0 || e.length() > 65535 || e.width() <= 0 || e.width() > 65535)
                return "element " + std::to_string(i + 1) + " has a size the grid cannot show";
        }
        return std::nullopt;
    }

    // Scripted inputs, file names and answers for the program's boxes; it also records questions
    // and events.
    FakeUiServices ui_;
    ProgramFolder folder_;
    QTemporaryDir recovery_;
    std::unique_ptr<MainWindow> main_;
    // Raw pointers to the two job windows, in the order they were opened.
    std::vector<JobWindow*> windows_;
    // Each job as it was when the session started; undoing everything must give it back.
    std::vector<Job> start_;
    std::vector<Job> end_; // each job as its last change (not an undo or redo) left it
    // Index of the window the last action ran in; save names an unsaved file after it.
    int active_ = 0;
    Typed typed_; // what the drivers saw of the current action's typing
};

} // namespace

// Replays the actions on a fresh session; a failure carries the index of the action that broke a
// rule, or actions.size() when only the final undo and redo of everything fails.
std::optional<Failure> runActions(const std::vector<Action>& actions)
{
    Session session;
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (auto broken = session.run(actions[i]))
            return Failure{i, *broken};
    if (auto broken = session.finish())
        return Failure{actions.size(), *broken};
    return std::nullopt;
}

} // namespace korvadel::testing::random_operator
