#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

/// Passes every run on to the display reporter chosen by --benchmark_format, and at the end
/// writes the figures that compare benchmarks with each other, against their targets, to its
/// own stream (standard error, so that JSON output stays clean).
class TSummaryReporter : public benchmark::BenchmarkReporter {
public:
    TSummaryReporter(benchmark::BenchmarkReporter *display, std::ostream &summary);

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct TResult {
        double Seconds = 0;  ///< real time per iteration
        std::map<std::string, double> Counters;
    };
    const TResult *Find(const std::string &name) const;
    void SummariseStartup();
    void SummariseReading();
    void SummariseQuiz();
    void SummariseMap();
    void SummariseMemory();

    benchmark::BenchmarkReporter *Display;
    std::ostream &Summary;
    std::map<std::string, TResult> Results;
};
