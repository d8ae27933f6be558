#pragma once

#include <QString>

#include <functional>

class QWidget;

/// What the user chose in the error dialog.
enum class TErrorChoice { CarryOn, EndProgram };

/// Object name of the error dialog and of its two buttons, for tests and accessibility tools.
inline const QString ErrorDialogName = QStringLiteral("ErrorDialog");
inline const QString CarryOnButtonName = QStringLiteral("CarryOnButton");
inline const QString EndProgramButtonName = QStringLiteral("EndProgramButton");

/// Shows an error modally: the message as the dialog's text, where it happened (if known) as
/// its informative text; returns the user's choice. Closing the dialog counts as carrying on.
TErrorChoice ShowErrorDialog(QWidget *parent, const QString &message, const QString &place);

/// Runs the handler; an error that escapes it stops at this boundary (it must not cross the
/// event loop) and is shown in the error dialog. Returns CarryOn when nothing escaped.
TErrorChoice RunReported(QWidget *parent, const std::function<void()> &handler);
