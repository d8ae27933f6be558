#pragma once

// Runs one of the project's programs in a folder and keeps what it wrote, for the tests of its
// command line and output.

#include <QtTest>

struct TRun {
    int ExitCode = -1; ///< -1 when the program did not finish normally within 30 s
    QByteArray Output;
    QByteArray Errors;
};

/// Waits for a started process and keeps what it wrote.
inline TRun FinishedRun(QProcess &process)
{
    TRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Output = process.readAllStandardOutput();
    run.Errors = process.readAllStandardError();
    return run;
}

inline TRun RunProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    return FinishedRun(process);
}
