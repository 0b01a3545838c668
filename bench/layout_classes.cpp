// The layout engine against the published results, class by class, and on large workshop jobs.
//
//   korvadel_layout_classes [--stages 0|2|3] [--along-width] [--effort N] [--jobs N] [--only TEXT]
//       Every instance that best_known.csv in $KORVADEL_LAYOUT_BENCH (else ../shared/layout-bench
//       beside the main checkout) lists, packed with turning allowed, no kerf and no trims. Prints a
//       line per class: instances, our boards, PackingSolver's at 10 s (packingsolver_3nhr_10s.csv),
//       the best known, instances above the best known, and the processor time per instance (mean
//       and max), and on standard error each instance above its best known. Every layout is
//       checked by the tests' validator and for its cutting stages; a fault fails the run.
//   korvadel_layout_classes --scale N [--large] [--stages 0|2|3] [--along-width] [--effort N]
//       A seeded workshop job of N pieces on one 2800 x 2070 material with grain (a third of the
//       parts follow it), kerf 4, trims 10, the pieces per material as the window gathers them:
//       boards, the lower bound, their ratio, processor time and peak memory. N = 65535 lays out
//       the benchmarks' job of 65,535 elements instead (its own materials). --large takes a mix
//       with large parts instead: a third of the pieces between half a board and a whole one
//       (partitions, backs of wardrobes, worktops), tall sides and doors, the rest small.
// The processor time is the thread's (the machine is shared); --jobs runs instances side by side.

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_inputs.h"
#include "layout/guillotine.h"
#include "support/layout_instances.h"
#include "support/layout_jobs.h"
#include "support/element_builders.h"
#include "support/layout_validator.h"

namespace korvadel::bench {
namespace {

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string instanceFolder()
{
    if (const char* dir = std::getenv("KORVADEL_LAYOUT_BENCH"))
        return dir;
    return KORVADEL_LAYOUT_BENCH_DEFAULT;
}

std::map<std::string, std::size_t> packingSolverBoards(const std::string& folder)
{
    std::map<std::string, std::size_t> boards;
    std::ifstream in(folder + "/packingsolver_3nhr_10s.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string name;
        std::string count;
        if (std::getline(fields, name, ',') && std::getline(fields, count, ','))
            boards[name] = std::stoul(count);
    }
    return boards;
}

// "Class_07.2bp_60_2" -> "07"
std::string classOf(const std::string& name)
{
    const auto underscore = name.find('_');
    return underscore == std::string::npos ? name : name.substr(underscore + 1, 2);
}

struct Outcome {
    std::size_t boards = 0;
    double cpu = 0;
    std::vector<std::string> faults;
};

Outcome run(const test::BinPackingInstance& instance, const layout::PackOptions& options)
{
    Outcome out;
    const double start = threadSeconds();
    const layout::PackResult result = layout::packPieces(instance.pieces, instance.sheet, options);
    out.cpu = threadSeconds() - start;
    out.boards = result.sheets.size();
    out.faults = test::layoutFaults(instance.pieces, instance.sheet, result);
    for (std::size_t s = 0; s < result.sheets.size(); ++s) {
        std::vector<test::Rect> rects;
        for (const layout::Placement& p : result.sheets[s].parts)
            rects.push_back({p.x, p.y, p.dx, p.dy});
        const int stages = test::cuttingStages(rects, instance.sheet.kerf, options.firstCutsAlongLength);
        if (stages < 0 || (options.maxStages > 0 && stages > options.maxStages))
            out.faults.push_back("board " + std::to_string(s + 1) + " needs " + std::to_string(stages) + " stages");
    }
    return out;
}

int classes(const layout::PackOptions& options, unsigned jobs, const std::string& only)
{
    const std::string folder = instanceFolder();
    std::vector<test::BinPackingInstance> instances;
    for (auto& instance : test::readBinPackingInstances(folder))
        if (instance.name.find(only) != std::string::npos)
            instances.push_back(std::move(instance));
    const auto solver = packingSolverBoards(folder);
    std::vector<Outcome> outcomes(instances.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < instances.size(); i = next++)
                outcomes[i] = run(instances[i], options);
        });
    for (std::thread& t : threads)
        t.join();

    struct Row {
        std::size_t instances = 0, boards = 0, solver = 0, best = 0, above = 0, belowSolver = 0, aboveSolver = 0;
        double cpu = 0, cpuMax = 0;
    };
    std::map<std::string, Row> rows;
    std::size_t faults = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const Outcome& o = outcomes[i];
        for (const std::string& fault : o.faults)
            std::cerr << instances[i].name << ": " << fault << '\n';
        if (o.boards > instances[i].bestKnown)
            std::cerr << instances[i].name << ": " << o.boards << " boards, best known " << instances[i].bestKnown
                      << ", " << o.cpu << " s\n";
        faults += o.faults.size();
        const auto s = solver.find(instances[i].name);
        const std::size_t theirs = s == solver.end() ? 0 : s->second;
        for (Row* row : {&rows[classOf(instances[i].name)], &rows["all"]}) {
            ++row->instances;
            row->boards += o.boards;
            row->solver += theirs;
            row->best += instances[i].bestKnown;
            row->above += o.boards > instances[i].bestKnown ? 1 : 0;
            row->belowSolver += o.boards < theirs ? 1 : 0;
            row->aboveSolver += o.boards > theirs ? 1 : 0;
            row->cpu += o.cpu;
            row->cpuMax = std::max(row->cpuMax, o.cpu);
        }
    }
    std::cout << "stages " << (options.maxStages == 0 ? std::string("unlimited") : std::to_string(options.maxStages))
              << ", first cuts along the " << (options.firstCutsAlongLength ? "length" : "width") << ", effort "
              << options.effort << "\n";
    std::cout << "| class | instances | boards | PackingSolver 10 s | best known | above best | better / worse than PS "
                 "| CPU mean s | CPU max s |\n|---|---|---|---|---|---|---|---|---|\n";
    std::cout << std::fixed << std::setprecision(3);
    for (const auto& [name, row] : rows) {
        if (name == "all")
            continue;
        std::cout << "| " << name << " | " << row.instances << " | " << row.boards << " | " << row.solver << " | "
                  << row.best << " | " << row.above << " | " << row.belowSolver << " / " << row.aboveSolver << " | "
                  << row.cpu / static_cast<double>(row.instances) << " | " << row.cpuMax << " |\n";
    }
    const Row& all = rows["all"];
    std::cout << "| all | " << all.instances << " | " << all.boards << " | " << all.solver << " | " << all.best << " | "
              << all.above << " | " << all.belowSolver << " / " << all.aboveSolver << " | "
              << all.cpu / static_cast<double>(std::max<std::size_t>(all.instances, 1)) << " | " << all.cpuMax
              << " |\n";
    std::cout << "against the best known: " << std::setprecision(2)
              << 100.0 * (static_cast<double>(all.boards) - static_cast<double>(all.best)) /
                     static_cast<double>(std::max<std::size_t>(all.best, 1))
              << " %\n";
    if (faults != 0) {
        std::cerr << faults << " faults\n";
        return 1;
    }
    return 0;
}

// Kitchens and wardrobes: a third of the pieces between half the board's area and all of it,
// tall sides and doors, then shelves, fronts and strips, on one 2800 x 2070 material with grain.
Job largePartsJob(std::size_t pieces, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    Job job;
    JobMaterial material;
    material.setLength(2800);
    material.setWidth(2070);
    material.setGrain(1);
    material.setCode("PL1");
    material.setLabel("Ploca 1");
    job.materials.push_back(material);
    job.currentMaterialPosition = 1;
    job.currentMaterialCode = "PL1";
    std::size_t left = pieces;
    while (left > 0) {
        int length = 0;
        int width = 0;
        const unsigned kind = random() % 12;
        if (kind < 2) { // partitions and backs: half a board to a whole one
            length = between(1450, 2780);
            width = between(1040, 2050);
        } else if (kind < 4) { // worktops
            length = between(1800, 2780);
            width = between(580, 1000);
        } else if (kind < 6) { // tall sides
            length = between(1800, 2600);
            width = between(450, 650);
        } else if (kind < 8) { // doors
            length = between(1400, 2400);
            width = between(350, 600);
        } else if (kind < 10) { // shelves and fronts
            length = between(300, 1000);
            width = between(150, 600);
        } else { // strips
            length = between(300, 1200);
            width = between(50, 150);
        }
        test::ElementFields f;
        f.length = length;
        f.width = width;
        f.quantity = static_cast<std::uint16_t>(std::min<std::size_t>(left, 1 + random() % 4));
        f.texture = random() % 3 == 0 ? 1 : 0;
        f.label = "D" + std::to_string(job.elements.size() + 1);
        left -= f.quantity;
        job.elements.push_back(test::makeElement(f));
    }
    return job;
}

// The job's pieces per material as the window lays them out (an element without a material takes
// the current one; texture on a board with grain keeps a part from turning), each material packed
// on its board less the trims, the effort shared by the piece counts.
int scale(std::size_t pieces, bool large, const layout::PackOptions& pack)
{
    const Job job = pieces == kMaxElements ? makeJob(kMaxElements)
                    : large                ? largePartsJob(pieces, 20261214)
                                           : test::makeWorkshopLayoutJob(pieces, 1, 20261213);
    const double before = peakMegabytes();
    const double start = threadSeconds();
    std::vector<std::vector<layout::Piece>> byMaterial(job.materials.size());
    std::size_t total = 0;
    for (const Element& e : job.elements) {
        int position = e.materialIndex();
        if (position < 1 || static_cast<std::size_t>(position) > job.materials.size())
            position = job.currentMaterialPosition;
        if (position < 1 || static_cast<std::size_t>(position) > job.materials.size())
            continue;
        const JobMaterial& material = job.materials[static_cast<std::size_t>(position) - 1];
        for (std::uint16_t q = 0; q < e.quantity(); ++q) {
            byMaterial[static_cast<std::size_t>(position) - 1].push_back(
                {e.length(), e.width(), !(e.texture() != 0 && material.grain() != 0)});
            ++total;
        }
    }
    std::size_t boards = 0;
    std::size_t bound = 0;
    std::vector<layout::PackResult> results;
    std::vector<layout::Sheet> sheets;
    std::vector<std::size_t> packedMaterials;
    for (std::size_t m = 0; m < job.materials.size(); ++m) {
        if (byMaterial[m].empty())
            continue;
        const layout::Sheet sheet{job.materials[m].length(), job.materials[m].width(), 10, 10, 10, 10, 4};
        layout::PackOptions options = pack;
        options.effort = pack.effort / std::max<std::size_t>(total, 1) * byMaterial[m].size();
        results.push_back(layout::packPieces(byMaterial[m], sheet, options));
        sheets.push_back(sheet);
        packedMaterials.push_back(m);
        boards += results.back().sheets.size();
        bound += layout::sheetLowerBound(byMaterial[m], sheet);
    }
    const double cpu = threadSeconds() - start;
    const double peak = peakMegabytes();
    // Every board checked as the instances' are, outside the time measured.
    std::size_t faults = 0;
    for (std::size_t r = 0; r < results.size(); ++r) {
        const auto& packed = byMaterial[packedMaterials[r]];
        for (const std::string& fault : test::layoutFaults(packed, sheets[r], results[r])) {
            std::cerr << "material " << packedMaterials[r] + 1 << ": " << fault << '\n';
            ++faults;
        }
        for (std::size_t s = 0; s < results[r].sheets.size(); ++s) {
            std::vector<test::Rect> rects;
            for (const layout::Placement& p : results[r].sheets[s].parts)
                rects.push_back({p.x, p.y, p.dx, p.dy});
            const int stages = test::cuttingStages(rects, sheets[r].kerf, pack.firstCutsAlongLength);
            if (stages < 0 || (pack.maxStages > 0 && stages > pack.maxStages)) {
                std::cerr << "material " << packedMaterials[r] + 1 << ", board " << s + 1 << " needs " << stages
                          << " stages\n";
                ++faults;
            }
        }
    }
    std::cout << std::fixed << std::setprecision(3) << "pieces " << total << ", elements " << job.elements.size()
              << ", stages " << pack.maxStages << ", boards " << boards << ", lower bound " << bound
              << ", boards per bound "
              << static_cast<double>(boards) / static_cast<double>(std::max<std::size_t>(bound, 1)) << ", CPU "
              << std::setprecision(2) << cpu << " s, peak memory " << std::setprecision(0) << peak << " MB ("
              << before << " MB with the job built)\n";
    if (faults != 0) {
        std::cerr << faults << " faults\n";
        return 1;
    }
    return 0;
}

} // namespace
} // namespace korvadel::bench

int main(int argc, char** argv)
{
    korvadel::layout::PackOptions options;
    unsigned jobs = 1;
    std::string only;
    std::size_t scalePieces = 0;
    bool large = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--stages")
            options.maxStages = std::stoi(value());
        else if (arg == "--along-width")
            options.firstCutsAlongLength = false;
        else if (arg == "--effort")
            options.effort = std::stoull(value());
        else if (arg == "--jobs")
            jobs = static_cast<unsigned>(std::stoul(value()));
        else if (arg == "--only")
            only = value();
        else if (arg == "--scale")
            scalePieces = std::stoul(value());
        else if (arg == "--large")
            large = true;
        else {
            std::cerr << "usage: korvadel_layout_classes [--stages 0|2|3] [--along-width] [--effort N] [--jobs N] "
                         "[--only TEXT] | --scale N [--large]\n";
            return 2;
        }
    }
    return scalePieces > 0 ? korvadel::bench::scale(scalePieces, large, options)
                           : korvadel::bench::classes(options, jobs, only);
}
