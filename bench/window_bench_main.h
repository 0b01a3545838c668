#pragma once
// The main of the window benchmarks: a QApplication on the offscreen platform (unless another
// one is asked for), the cases, then the program's windows before the application and the
// scratch folder.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/bench_inputs.h"

namespace korvadel::bench {

inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& closeProgram)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeProgram();
    removeScratchFolder();
    return 0;
}

} // namespace korvadel::bench
