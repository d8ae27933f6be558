#pragma once

// Runs orvana1-data (its path passed in as ORVANA1_DATA_TOOL) for the tests of its subcommands.

#include <QtTest>

struct TRun {
    int ExitCode = -1; ///< -1 when the tool did not finish normally
    QByteArray Output;
    QByteArray Errors;
};

inline TRun RunTool(const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(ORVANA1_DATA_TOOL), arguments);
    TRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Output = process.readAllStandardOutput();
    run.Errors = process.readAllStandardError();
    return run;
}
