// What keeping and using offcuts saves: a sequence of workshop-like orders (cabinet parts on two
// or three materials, the first with grain) laid out and cut one after another, once with the
// offcuts of earlier orders used first and once with whole boards only. Prints the whole boards
// bought per order and in all. The stock lives in memory; the layout, the cut and the new
// offcuts are the program's own (layoutJob, applyCut).
//
//   korvadel_offcut_savings [ORDERS] [EFFORT]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "layout/job_layout.h"
#include "layout/offcut_stock.h"
#include "layout/stock_cut.h"
#include "support/layout_jobs.h"

using namespace korvadel;

int main(int argc, char** argv)
{
    const int orders = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::uint64_t effort = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20'000'000;
    layout::LayoutSettings settings;
    settings.trims = {10, 10, 10, 10};
    layout::Stock with;
    layout::Stock without;
    std::size_t boardsWith = 0;
    std::size_t boardsWithout = 0;
    std::size_t offcutsUsed = 0;
    std::size_t pieces = 0;
    std::printf("order  pieces  materials  boards without  boards with  offcuts used  offcuts in stock\n");
    for (int i = 0; i < orders; ++i) {
        // Kitchens and wardrobes of 15 to 90 pieces; every third order has a third material.
        const std::size_t count = 15 + static_cast<std::size_t>((i * 37) % 76);
        const std::size_t materials = i % 3 == 2 ? 3 : 2;
        const Job job = test::makeWorkshopLayoutJob(count, materials, static_cast<std::uint32_t>(1000 + i));
        const layout::CutRequest request{"N" + std::to_string(i + 1), "", "2026-01-01"};
        layout::JobLayoutOptions options;
        options.effort = effort;

        layout::LayoutSettings off = settings;
        off.useOffcuts = false;
        options.stock = &without;
        const layout::JobLayout plain = layout::layoutJob(job, off, options);
        (void)layout::applyCut(without, plain, off, request);

        options.stock = &with;
        const layout::JobLayout reused = layout::layoutJob(job, settings, options);
        (void)layout::applyCut(with, reused, settings, request);

        std::size_t a = 0;
        std::size_t b = 0;
        std::size_t used = 0;
        for (const layout::MaterialLayout& m : plain.materials)
            a += m.boards;
        for (const layout::MaterialLayout& m : reused.materials) {
            b += m.boards;
            used += m.offcutsUsed;
        }
        if (b > a)
            std::printf("order %d: more whole boards with offcuts than without\n", i + 1);
        boardsWithout += a;
        boardsWith += b;
        offcutsUsed += used;
        pieces += static_cast<std::size_t>(plain.pieces);
        std::printf("%5d  %6zu  %9zu  %14zu  %11zu  %12zu  %16zu\n", i + 1, static_cast<std::size_t>(plain.pieces),
                    materials, a, b, used, with.offcuts.size());
    }
    std::printf("total  %6zu             %14zu  %11zu  %12zu\n", pieces, boardsWithout, boardsWith, offcutsUsed);
    std::printf("saved: %zu whole boards (%.1f %%)\n", boardsWithout - boardsWith,
                boardsWithout > 0 ? 100.0 * static_cast<double>(boardsWithout - boardsWith) / static_cast<double>(boardsWithout) : 0.0);
    return boardsWith <= boardsWithout ? 0 : 1;
}
