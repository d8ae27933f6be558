#pragma once

#include <QString>
#include <QStringList>

/// What the command line asks the program to do.
enum class TCommandAction { Run, ShowHelp, ShowVersion, Refuse };

struct TCommandLine {
    TCommandAction Action = TCommandAction::Run;
    QString Text; ///< the help or version text, or why the command line is refused
};

/// Reads the program's options from the arguments (the program's name first), leaving the
/// toolkit's own aside. The quiz takes --help and --version and nothing else: no other option
/// and no argument.
TCommandLine ReadCommandLine(const QStringList &arguments);

/// Writes the help or version text to standard output, or the refusal and a hint to standard
/// error; returns the exit status (0, or 2 for a refused command line).
int AnswerCommandLine(const TCommandLine &command);
