#pragma once
// The boards of a cutting layout as drawings for CNC routers and CAM programs, one DXF file per
// board (boards cut alike: one file, their count in its name), in millimetres with the origin at
// the board's corner and the coordinates of `korvadel-tab layout --json`. Layers: BOARD (the
// board's outline), TRIM (the trimmed board's outline), PARTS (each part a closed polyline),
// LABELS (each part's RB, size and label inside it, turned along a part higher than wide), CUTS
// (the saw's cuts in its order, each a line along the middle of its kerf with its number), OFFCUTS
// (the offcuts kept, with their sizes). The plan is the sheet's (`boardCutPlan`).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/cutting_layout_common.h"
#include "util/result_code.h"

namespace korvadel::print {

inline constexpr std::string_view kDxfLayers[] = {"BOARD", "TRIM", "PARTS", "LABELS", "CUTS", "OFFCUTS"};

// One group of boards cut alike as the file's bytes.
[[nodiscard]] std::string boardDxf(const Job& job, const layout::JobLayout& layout, const BoardGroup& group,
                                   const layout::LayoutSettings& settings);

// A piece of a file name safe on every file system: letters without their marks (č as c, đ as
// dj), digits and "-"; every other run of characters one "_"; at most 60 characters; never empty.
// `text` is UTF-8.
[[nodiscard]] std::string safeNamePart(std::string_view text, std::string_view whenEmpty);

// The file names of the groups, in their order: "JOB_MATERIAL_tabla-01.dxf", for boards cut alike
// "JOB_MATERIAL_tabla-02-04_x3.dxf" (board numbers as the sheet gives them, of the material).
// Materials whose codes give the same name (or differ in letter case only) get their position too.
[[nodiscard]] std::vector<std::string> boardDxfNames(std::string_view jobName, const layout::JobLayout& layout,
                                                     const std::vector<BoardGroup>& groups);

struct DxfExport {
    std::size_t files = 0; // written
    std::size_t total = 0; // to write
    bool cancelled = false;
    ResultCode code = rc::Ok; // the failure's, with the file and the reason
    std::string failedPath;
    std::string failure;
    [[nodiscard]] bool ok() const { return code == rc::Ok && !cancelled; }
};

// Writes every group's file into `folder` (made when missing), one after the other, each whole
// or not at all (util/atomic_file). `stop` is asked after each file (files written so far) and
// ends the run when it says so; only whole files stay. `jobName` is UTF-8.
[[nodiscard]] DxfExport writeBoardDxfs(const std::string& folder, std::string_view jobName, const Job& job,
                                       const layout::JobLayout& layout, const layout::LayoutSettings& settings,
                                       const std::function<bool(std::size_t written)>& stop = {});

} // namespace korvadel::print
