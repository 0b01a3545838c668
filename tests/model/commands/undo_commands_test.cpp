// The commands an undo stack holds: apply, revert and apply again give the same job file bytes
// for every kind of command, and a long random history undone and redone ends where it should.
// Also the recovery files a killed program leaves.

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <memory>
#include <random>
#include <utility>

#include "model/commands/band_list_commands.h"
#include "model/commands/billing_commands.h"
#include "model/commands/bulk_element_commands.h"
#include "model/commands/customer_commands.h"
#include "model/commands/element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/commands/material_commands.h"
#include "model/commands/merge_commands.h"
#include "model/commands/save_commands.h"
#include "model/files/job_file.h"
#include "model/files/recovery_files.h"
#include "model/lists/element_list.h"
#include "model/lists/entry_rules.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

namespace korvadel {
namespace {

using test::makeBand;
using test::makeElement;
using test::makeInfo;
using test::makeItem;

std::vector<std::uint8_t> fileBytes(const Job& job)
{
    std::optional<std::vector<std::uint8_t>> bytes = encodeJobFile(job);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// A job with something in every list, elements out of order, bands and information records.
Job sampleJob()
{
    Job job;
    job.elements = test::randomElements(40, 7);
    job.materials = {test::makeBoard("ABC", "Hrast"), test::makeBoard("MDF", "Medijapan")};
    job.currentMaterialPosition = 1;
    job.currentMaterialCode = "ABC";
    for (std::uint16_t id = 1; id <= 6; ++id)
        job.edgeBands.push_back(makeBand(id, "K" + std::to_string(id)));
    for (std::uint16_t id = 1; id <= 5; ++id)
        job.addInfo.push_back(makeInfo(id, {"prvo", "drugo"}));
    job.openItems = {makeItem("Zavrtanj", "ZZ", 1, 4), makeItem("Sarka", "SA", 2, 8)};
    job.bookedItems = {makeItem("Lepak", "LE", 3, 1)};
    job.customerName = "Petrovic";
    job.noteLines = {"prva", "druga"};
    return job;
}

// What a command keeps for its undo, as memoryUse tells it: the undo history drops old steps by
// that figure, so a command must neither keep a whole list for a change of a few records nor keep
// one without counting it.
enum class Held {
    Changed,    // only what it changes: elements it does not touch add nothing
    PerElement, // a few bytes for every element of the list (an order, a change per element)
    Lists,      // a version of the lists it rewrites: at least every element's bytes
};

struct CommandCase {
    const char* kind;
    std::function<std::unique_ptr<JobCommand>(const Job&)> make;
    Held held = Held::Changed;
};

// The sample job with many elements behind its own: distinct, without bands, material or
// information, so that only a command that rewrites or walks the whole list meets them.
constexpr std::size_t kElementsBehind = 2000;
Job sampleJobWithElementsBehind()
{
    Job job = sampleJob();
    for (std::size_t i = 0; i < kElementsBehind; ++i)
        job.elements.push_back(makeElement(10000 + static_cast<std::int32_t>(i), 50));
    return job;
}

TEST(UndoCommands, ApplyRevertApplyGiveTheSameBytesForEveryKind)
{
    EdgeBandCatalogue bandCatalogue = {test::makeEdgeBand("K9", "Nova traka")};
    BoardCatalogue boards = {test::makeBoard("ABC", "Hrast"), test::makeBoard("NEW", "Bukva")};
    Job other = sampleJob();
    other.elements = test::randomElements(15, 99);
    AddInfoRecord info = makeInfo(0, {"unos"});
    CustomerData customer{42, "Jovanovic", "Ulica 1", "011", {"jedna linija"}};
    const CommandCase cases[] = {
        {"edit element", [](const Job&) { return std::make_unique<EditElementCommand>(3, makeElement(700, 300)); }},
        {"append element", [](const Job&) { return std::make_unique<AppendElementCommand>(unitElement()); }},
        {"priority",
         [](const Job&) {
             return std::make_unique<SetPriorityCommand>(ElementSet::range(2, 9), PriorityChange::Toggle);
         }},
        {"delete elements",
         [](const Job&) { return std::make_unique<DeleteElementsCommand>(ElementSet::range(5, 12)); }},
        {"delete elements apart",
         [](const Job&) {
             return std::make_unique<DeleteElementsCommand>(ElementSet::of({1, 3, 4, 9, 12}));
         }},
        {"quick entry, sorted",
         [](const Job& j) { return std::make_unique<QuickEntryCommand>(j, makeElement(900, 400), true, true); },
         Held::PerElement}, // the list was out of order: where each element came from
        {"quick entry, appended",
         [](const Job& j) { return std::make_unique<QuickEntryCommand>(j, makeElement(900, 400), false, false); }},
        {"entry with information",
         [&](const Job&) {
             return std::make_unique<AddElementCommand>(makeElement(650, 320), info, true,
                                                        EntryOptions{.mergeEqual = true, .sortAfterEntry = true});
         },
         Held::Lists}, // the list was out of order and is sorted whole
        {"correction",
         [&](const Job&) {
             return std::make_unique<CorrectElementCommand>(std::size_t{4}, makeElement(111, 222), info, true, true);
         },
         Held::Lists}, // likewise
        {"add material",
         [&](const Job&) { return std::make_unique<AddMaterialCommand>(test::makeBoard("NEW", "Bukva")); }},
        {"delete material", [](const Job&) { return std::make_unique<DeleteMaterialCommand>(2, true); }},
        {"delete all materials", [](const Job&) { return std::make_unique<DeleteAllMaterialsCommand>(); }},
        {"replace material",
         [&](const Job&) { return std::make_unique<ReplaceMaterialCommand>(1, test::makeBoard("NEW", "Bukva")); }},
        {"add band", [&](const Job&) { return std::make_unique<AddBandByCodeCommand>(bandCatalogue, "K9", 2); }},
        {"delete band", [](const Job&) { return std::make_unique<DeleteBandCommand>(3); }},
        {"delete all bands", [](const Job&) { return std::make_unique<DeleteAllBandsCommand>(); }},
        {"change band id", [](const Job&) { return std::make_unique<ChangeBandIdCommand>(2, 5); }},
        {"copy info field", [](const Job&) { return std::make_unique<CopyInfoFieldCommand>(1, 2, "kopija"); }},
        {"fill all info", [&](const Job&) { return std::make_unique<FillAllInfoCommand>(info); }, Held::PerElement},
        {"add billing item",
         [](const Job&) { return std::make_unique<AddBillingItemCommand>(makeItem("Nogica", "NO", 1, 4)); }},
        {"edit billing item",
         [](const Job&) { return std::make_unique<EditBillingItemCommand>(1, makeItem("Tipla", "TI", 5, 5)); }},
        {"delete billing item", [](const Job&) { return std::make_unique<DeleteBillingItemCommand>(2); }},
        {"multiply billing items", [](const Job&) { return std::make_unique<MultiplyBillingItemsCommand>(3); }},
        {"customer data and note",
         [&](const Job& j) { return std::make_unique<EditCustomerDataCommand>(j, customer); }},
        {"current material",
         [](const Job& j) {
             return std::make_unique<CurrentMaterialCommand>(CurrentMaterialState::of(j),
                                                             CurrentMaterialState{"MDF", "Medijapan", 2});
         }},
        {"prepare for saving", [](const Job&) { return std::make_unique<PrepareSaveCommand>(true, true); },
         Held::Lists},
        {"merge another job",
         [&](const Job&) { return std::make_unique<MergeJobCommand>(other, boards, bandCatalogue, true); },
         Held::Lists},
        {"texture on",
         [](const Job&) {
             return std::make_unique<SetTextureCommand>(ElementSet::of({1, 3, 4, 9, 20}), true);
         }},
        {"texture off",
         [](const Job&) { return std::make_unique<SetTextureCommand>(ElementSet::range(1, 40), false); }},
        {"counter-texture",
         [](const Job&) { return std::make_unique<CounterTextureCommand>(ElementSet::range(1, 40)); }},
        {"multiply quantities",
         [](const Job&) {
             return std::make_unique<MultiplyQuantitiesCommand>(ElementSet::of({3, 7, 30}), 3);
         }},
        {"priority, combining equal elements",
         [](const Job&) { return std::make_unique<TogglePriorityCommand>(ElementSet::range(1, 40), true); },
         Held::Lists}, // the sample has equal elements: combined, the list as it was is kept
        {"sort by width", [](const Job&) { return std::make_unique<SortElementsCommand>(SortMode::Width); },
         Held::Lists},
        {"oversize", [](const Job& j) { return std::make_unique<OversizeCommand>(typedOversize(allElements(j), 2)); },
         Held::PerElement},
        {"change material",
         [](const Job&) {
             return std::make_unique<ChangeMaterialCommand>(ElementSet::of({2, 5, 25}), 2);
         }},
        {"recall remembered elements",
         [&](const Job&) {
             return std::make_unique<RecallElementsCommand>(std::make_shared<const Job>(other), boards, bandCatalogue,
                                                            true);
         },
         Held::Lists},
        {"spreadsheet import",
         [&](const Job&) { return std::make_unique<ImportElementsCommand>(other, boards, bandCatalogue); },
         Held::Lists},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Job job = sampleJob();
        const std::vector<std::uint8_t> before = fileBytes(job);
        std::unique_ptr<JobCommand> command = c.make(job);
        command->apply(job);
        const std::vector<std::uint8_t> after = fileBytes(job);
        EXPECT_NE(after, before) << "the case changes nothing";
        command->revert(job);
        EXPECT_EQ(fileBytes(job), before);
        command->apply(job);
        EXPECT_EQ(fileBytes(job), after);
        EXPECT_FALSE(command->name().empty());
        EXPECT_NE(command->touchedParts(), 0u);

        // The same command on the job with elements behind: what it holds more is what it keeps of them.
        Job longer = sampleJobWithElementsBehind();
        std::unique_ptr<JobCommand> onLonger = c.make(longer);
        onLonger->apply(longer);
        const auto grown =
            static_cast<std::int64_t>(onLonger->memoryUse()) - static_cast<std::int64_t>(command->memoryUse());
        const auto behind = static_cast<std::int64_t>(kElementsBehind * Element::kSize);
        switch (c.held) {
        case Held::Changed:
            EXPECT_LT(grown, behind / 50) << "holds the elements it does not change";
            break;
        case Held::PerElement:
            EXPECT_GT(grown, 0) << "keeps what it changes without counting it";
            EXPECT_LT(grown, behind / 2) << "holds whole elements";
            break;
        case Held::Lists:
            EXPECT_GE(grown, behind) << "keeps a version of the list without counting it";
            break;
        }
    }
}

// A redo puts the entry where the first apply put it, without searching again: each outcome,
// undone and redone twice, gives the bytes of the first apply.
TEST(UndoCommands, AnEntryRedoneGoesWhereItWentTheFirstTime)
{
    Job sorted;
    sorted.elements = test::randomElements(300, 11);
    sortElements(sorted.elements, kSortAfterEntryMode);
    Job unsorted = sorted;
    std::swap(unsorted.elements.front(), unsorted.elements.back());
    const Element equal = sorted.elements[120];
    struct EntryCase {
        const char* kind;
        const Job& job;
        Element element;
        bool withInfo; // an element with information texts is never equal to another
        AddElementCommand::Outcome outcome;
    };
    const EntryCase cases[] = {
        {"new element at its sorted place", sorted, makeElement(777, 333), true, AddElementCommand::Outcome::Inserted},
        {"equal element takes the quantity", sorted, equal, false, AddElementCommand::Outcome::Merged},
        {"list out of order, sorted whole", unsorted, makeElement(777, 333), true,
         AddElementCommand::Outcome::Resorted},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Job job = c.job;
        const std::vector<std::uint8_t> before = fileBytes(job);
        AddElementCommand command(c.element, makeInfo(0, {"info"}), c.withInfo,
                                  {.mergeEqual = true, .sortAfterEntry = true});
        command.apply(job);
        EXPECT_EQ(command.outcome(), c.outcome);
        const std::size_t index = command.index();
        const std::vector<std::uint8_t> after = fileBytes(job);
        for (int round = 0; round < 2; ++round) {
            command.revert(job);
            EXPECT_EQ(fileBytes(job), before);
            command.apply(job);
            EXPECT_EQ(fileBytes(job), after);
            EXPECT_EQ(command.outcome(), c.outcome);
            EXPECT_EQ(command.index(), index);
        }
    }
}

// One random edit of the kinds a user makes all day, on the job as it is.
std::unique_ptr<JobCommand> randomEdit(const Job& job, std::mt19937& random)
{
    const long n = static_cast<long>(job.elements.size());
    auto pick = [&](long from, long to) { return std::uniform_int_distribution<long>(from, to)(random); };
    switch (pick(0, 6)) {
    case 0: {
        Element e = job.elements[static_cast<std::size_t>(pick(0, n - 1))];
        e.setLength(static_cast<std::int32_t>(pick(50, 2800)));
        return std::make_unique<EditElementCommand>(pick(1, n), e);
    }
    case 1:
        return std::make_unique<QuickEntryCommand>(job, makeElement(static_cast<std::int32_t>(pick(50, 2800)), 300),
                                                   pick(0, 1) == 1, pick(0, 3) == 0);
    case 2: {
        // A run, or rows apart as a sort or Ctrl+click leave them.
        std::vector<long> positions;
        const long first = pick(1, n);
        for (long p = first, k = pick(1, 4); k > 0 && p <= n; --k)
            positions.push_back(std::exchange(p, p + pick(1, 3)));
        return std::make_unique<DeleteElementsCommand>(ElementSet::of(std::move(positions)));
    }
    case 3:
        return std::make_unique<SetPriorityCommand>(ElementSet::range(pick(1, n), pick(1, n)), PriorityChange::Toggle);
    case 4:
        return std::make_unique<AddElementCommand>(makeElement(static_cast<std::int32_t>(pick(50, 2800)), 400),
                                                   makeInfo(0, {"x"}), pick(0, 1) == 1,
                                                   EntryOptions{.mergeEqual = true, .sortAfterEntry = pick(0, 3) == 0});
    case 5:
        return std::make_unique<ChangeBandIdCommand>(pick(1, 4), static_cast<std::uint16_t>(pick(1, 8)));
    default:
        return std::make_unique<AppendElementCommand>(unitElement());
    }
}

TEST(UndoCommands, AThousandRandomEditsUndoToTheStartAndRedoToTheEnd)
{
    Job job;
    job.elements = test::randomElements(2000, 2026);
    for (std::uint16_t id = 1; id <= 6; ++id)
        job.edgeBands.push_back(makeBand(id, "K" + std::to_string(id)));
    job.addInfo.push_back(makeInfo(1, {"a"}));
    const std::vector<std::uint8_t> start = fileBytes(job);
    std::mt19937 random(18);
    std::vector<std::unique_ptr<JobCommand>> history;
    for (int i = 0; i < 1000; ++i) {
        history.push_back(randomEdit(job, random));
        history.back()->apply(job);
    }
    const std::vector<std::uint8_t> end = fileBytes(job);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        (*it)->revert(job);
    EXPECT_EQ(fileBytes(job), start);
    for (auto& command : history)
        command->apply(job);
    EXPECT_EQ(fileBytes(job), end);
}

TEST(UndoCommands, SmallEditsOnALargeJobHoldLittle)
{
    Job job;
    job.elements = test::randomElements(5000, 3);
    EditElementCommand edit(10, makeElement(100, 100));
    edit.apply(job);
    DeleteElementsCommand remove(ElementSet::of({20}));
    remove.apply(job);
    // A few records and positions, not a copy of the list.
    const std::size_t list = job.elements.size() * Element::kSize;
    EXPECT_LT(edit.memoryUse(), 1024u);
    EXPECT_LT(remove.memoryUse(), list / 20);
}

TEST(RecoveryFiles, AWrittenSlotReadsBackAndOnlyOneProgramHoldsIt)
{
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.path() + "/recovery";
    Job job = sampleJob();
    std::string id;
    {
        RecoverySlot slot = RecoverySlot::create(folder);
        ASSERT_TRUE(slot.isLocked());
        id = slot.id();
        // A caption and a path may hold any byte, newlines included.
        ASSERT_EQ(writeRecoveryFiles(folder, id, job, {"Kuhinja\n\x8a", "/home/a b/kuhinja.tab"}), rc::Ok);
        EXPECT_EQ(recoverySlotIds(folder), std::vector<std::string>{id});
        // Held by its owner: nobody else takes it.
        EXPECT_FALSE(RecoverySlot::adopt(folder, id).isLocked());
    } // the owner ends without removing its files, as a killed program does

    RecoverySlot adopted = RecoverySlot::adopt(folder, id);
    ASSERT_TRUE(adopted.isLocked());
    EXPECT_FALSE(RecoverySlot::adopt(folder, id).isLocked());
    const std::optional<RecoveryInfo> info = readRecoveryInfo(recoveryInfoPath(folder, id));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->caption, "Kuhinja\n\x8a");
    EXPECT_EQ(info->originalPath, "/home/a b/kuhinja.tab");
    // The job file as a save would write it, and readable.
    EXPECT_EQ(scratch.read("recovery/" + id + ".tab"), fileBytes(job));
    JobFileContents read;
    ASSERT_EQ(readJobFile(recoveryJobPath(folder, id), read), rc::Ok);
    EXPECT_EQ(read.job.elements.size(), job.elements.size());

    adopted.close();
    EXPECT_TRUE(recoverySlotIds(folder).empty());
    EXPECT_FALSE(RecoverySlot::adopt(folder, id).isLocked());
}

// A program killed between the two writes of its first copy: the record is there, so the next
// start mentions the copy rather than never seeing it (a later copy's record over an earlier copy
// makes it damaged, offered with what can be read).
TEST(RecoveryFiles, ACopyInterruptedAfterItsRecordIsStillListed)
{
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.path() + "/recovery";
    RecoverySlot slot = RecoverySlot::create(folder);
    ASSERT_TRUE(slot.isLocked());
    // The copy itself cannot be written (a folder stands in its place), as if the program died there.
    std::filesystem::create_directories(recoveryJobPath(folder, slot.id()));
    EXPECT_NE(writeRecoveryFiles(folder, slot.id(), sampleJob(), {"Ormar", "/home/a/ormar.tab"}), rc::Ok);
    EXPECT_EQ(recoverySlotIds(folder), std::vector<std::string>{slot.id()});
    const RecoveredCopy copy = readRecoveredCopy(folder, slot.id());
    EXPECT_EQ(copy.state, RecoveredCopy::State::Unreadable);
    ASSERT_TRUE(copy.info);
    EXPECT_EQ(copy.info->caption, "Ormar");
}

TEST(RecoveryFiles, DamagedInfoFilesAreRefused)
{
    scratch::ScratchFolder scratch;
    const std::string path = scratch.path() + "/x.info";
    const std::string cases[] = {
        "",
        "korvadel-recovery 1\n",
        "korvadel-recovery 1\n3\nabc\n",           // no path
        "korvadel-recovery 1\n9\nabc\n0\n\n",      // length past the value
        "korvadel-recovery 1\n3\nabc\n0\n\nextra", // bytes after the end
        "korvadel-recovery 1\n-1\nabc\n0\n\n",     // not a number
        "something else\n3\nabc\n0\n\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        test::writeFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        EXPECT_FALSE(readRecoveryInfo(path).has_value());
    }
    const std::string good = "korvadel-recovery 1\n3\nabc\n0\n\n";
    test::writeFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()));
    EXPECT_TRUE(readRecoveryInfo(path).has_value());
}

} // namespace
} // namespace korvadel
