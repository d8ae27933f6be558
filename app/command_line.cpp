#include "app/command_line.h"

#include "ui/program.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace {

const QString Name = QStringLiteral("orvana1");

enum class TToolkitValue { None, Next, NextOrEquals };

struct TToolkitOption {
    const char *Name;
    TToolkitValue Value;
};

// The options QGuiApplication, QApplication and the X11 platform read from the command line,
// with one dash or two, and how each takes its value: as the next argument, or for the style
// options also after "=".
constexpr TToolkitOption ToolkitOptions[] = {
    {"platform", TToolkitValue::Next},        {"platformpluginpath", TToolkitValue::Next},
    {"platformtheme", TToolkitValue::Next},   {"plugin", TToolkitValue::Next},
    {"qwindowgeometry", TToolkitValue::Next}, {"geometry", TToolkitValue::Next},
    {"qwindowtitle", TToolkitValue::Next},    {"title", TToolkitValue::Next},
    {"qwindowicon", TToolkitValue::Next},     {"icon", TToolkitValue::Next},
    {"session", TToolkitValue::Next},         {"display", TToolkitValue::Next},
    {"name", TToolkitValue::Next},            {"visual", TToolkitValue::Next},
    {"style", TToolkitValue::NextOrEquals},   {"stylesheet", TToolkitValue::NextOrEquals},
    {"reverse", TToolkitValue::None},         {"widgetcount", TToolkitValue::None},
    {"testability", TToolkitValue::None},     {"nograb", TToolkitValue::None},
    {"dograb", TToolkitValue::None},          {"sync", TToolkitValue::None},
};

// How many arguments from arguments[at] on are one toolkit option: 0 for none. An option short
// of its value is left, as the toolkit leaves it.
int ToolkitOptionLength(const QStringList &arguments, qsizetype at)
{
    QString argument = arguments[at];
    if (argument.startsWith(QStringLiteral("--")))
        argument.remove(0, 1);
    if (!argument.startsWith(u'-'))
        return 0;
    const QStringView name = QStringView(argument).mid(1);
    for (const TToolkitOption &option : ToolkitOptions) {
        const QLatin1StringView known(option.Name);
        if (name == known) {
            if (option.Value == TToolkitValue::None)
                return 1;
            return at + 1 < arguments.size() ? 2 : 0;
        }
        if (option.Value == TToolkitValue::NextOrEquals && name.startsWith(known) &&
            name.mid(known.size()).startsWith(u'='))
            return 1;
    }
    return 0;
}

// The arguments less the toolkit's own options (-platform offscreen, -style=Fusion, ...), which
// it takes for itself when it starts.
QStringList WithoutToolkitOptions(const QStringList &arguments)
{
    QStringList left;
    for (qsizetype at = 0; at < arguments.size();) {
        const int length = at == 0 ? 0 : ToolkitOptionLength(arguments, at);
        if (length == 0)
            left << arguments[at];
        at += std::max(length, 1);
    }
    return left;
}

void Write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

TCommandLine ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A desktop quiz about the longest rivers of the world.\n"
                       "It reads its material from the folder data below the working directory."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    TCommandLine command;
    if (!parser.parse(WithoutToolkitOptions(arguments))) {
        command.Action = TCommandAction::Refuse;
        command.Text = parser.errorText();
    } else if (parser.isSet(help)) {
        command.Action = TCommandAction::ShowHelp;
        // The usage line names the command users type, not the path of the binary behind it.
        command.Text = parser.helpText();
        command.Text.replace(0, command.Text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(Name));
    } else if (parser.isSet(version)) {
        command.Action = TCommandAction::ShowVersion;
        command.Text = QStringLiteral("%1 %2\n").arg(Name, ProgramVersion());
    } else if (!parser.positionalArguments().isEmpty()) {
        command.Action = TCommandAction::Refuse;
        command.Text = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    }
    return command;
}

int AnswerCommandLine(const TCommandLine &command)
{
    switch (command.Action) {
    case TCommandAction::Run:
        break;
    case TCommandAction::ShowHelp:
    case TCommandAction::ShowVersion:
        Write(stdout, command.Text);
        return 0;
    case TCommandAction::Refuse:
        Write(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(Name, command.Text));
        return 2;
    }
    return 0;
}
