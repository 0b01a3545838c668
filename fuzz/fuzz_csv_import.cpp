// A spreadsheet import on any bytes: the reader never reads past the text, records start on
// increasing lines within it, every row is either an element with usable sizes and quantity or a
// bad row with its line, and merging the rows into a job reverts to the job as it was.

#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "model/commands/merge_commands.h"
#include "model/csv/csv_import.h"
#include "model/csv/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvadel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const CsvImportOptions options = guessCsvImportOptions(bytes);
    FUZZ_CHECK(options.delimiter == ',' || options.delimiter == ';' || options.delimiter == '\t');
    const CsvTable table = decodeCsv(bytes, options.delimiter, options.encoding);
    std::size_t line = 0;
    for (const CsvRecord& r : table.records) {
        FUZZ_CHECK(r.line > line);
        FUZZ_CHECK(!r.fields.empty());
        FUZZ_CHECK(r.fields.size() <= kMaxCsvFields);
        line = r.line;
    }

    const CsvImport imported = buildCsvImport(table, options, "M1");
    if (!imported.mappingProblem.empty())
        return 0;
    FUZZ_CHECK(imported.job.elements.size() + imported.bad.size() == imported.rowsRead);
    for (const Element& e : imported.job.elements) {
        FUZZ_CHECK(e.length() >= 1 && e.length() <= 65535 && e.width() >= 1 && e.width() <= 65535);
        FUZZ_CHECK(e.quantity() >= 1);
        FUZZ_CHECK(e.materialIndex() >= 1 && e.materialIndex() <= imported.job.materials.size());
    }
    for (const CsvBadRow& bad : imported.bad)
        FUZZ_CHECK(bad.line >= 1 && bad.line <= line && !bad.reason.empty());

    Job target;
    target.elements.resize(1);
    target.elements[0].setLength(100);
    const Job before = target;
    ImportElementsCommand command(imported.job, {}, {});
    command.apply(target);
    command.revert(target);
    FUZZ_CHECK(target.elements.size() == before.elements.size() && target.materials.empty() &&
               target.edgeBands.empty() && target.addInfo.empty());
    return 0;
}
