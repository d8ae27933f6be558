#include "ui/error_dialog.h"

#include "river_data/data_error.h"

#include <QMessageBox>
#include <QPushButton>

#include <exception>

TErrorChoice ShowErrorDialog(QWidget *parent, const QString &message, const QString &place)
{
    QMessageBox dialog(QMessageBox::Critical, QStringLiteral("Orvana quiz"), message, QMessageBox::NoButton, parent);
    dialog.setObjectName(ErrorDialogName);
    dialog.setTextFormat(Qt::PlainText);
    dialog.setInformativeText(place);
    QPushButton *carryOn = dialog.addButton(QStringLiteral("Carry on"), QMessageBox::AcceptRole);
    carryOn->setObjectName(CarryOnButtonName);
    QPushButton *end = dialog.addButton(QStringLiteral("End program"), QMessageBox::DestructiveRole);
    end->setObjectName(EndProgramButtonName);
    dialog.setDefaultButton(carryOn);
    dialog.setEscapeButton(carryOn);
    dialog.exec();
    return dialog.clickedButton() == end ? TErrorChoice::EndProgram : TErrorChoice::CarryOn;
}

TErrorChoice RunReported(QWidget *parent, const std::function<void()> &handler)
{
    try {
        handler();
        return TErrorChoice::CarryOn;
    } catch (const TDataError &error) {
        return ShowErrorDialog(parent, QString::fromStdString(error.Message()),
                               QString::fromStdString(DescribePlace(error.Place())));
    } catch (const std::exception &error) {
        return ShowErrorDialog(parent, QString::fromStdString(error.what()), QString());
    } catch (...) {
        return ShowErrorDialog(parent, QStringLiteral("Unknown error"), QString());
    }
}
