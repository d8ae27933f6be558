#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfHelp;
}

/// The help window: the program's help text and a Close button. Closing only hides it.
class TfHelp : public QWidget {
    Q_OBJECT

public:
    explicit TfHelp(QWidget *parent = nullptr);
    ~TfHelp() override;

private:
    void btCloseClick();

    std::unique_ptr<Ui::TfHelp> ui;
};

/// The program's help window, set at start-up.
extern TfHelp *fHelp;
