#include "ui/help.h"
#include "ui/map/map.h"

#include <QAccessible>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestWindowRoles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void announced_data();
    void announced();

private:
    QWidget *Named(const QString &window, const QString &control) const;

    std::unique_ptr<TfHelp> Help;
    std::unique_ptr<TfMap> Map;
};

void TestWindowRoles::init()
{
    Help = std::make_unique<TfHelp>();
    Map = std::make_unique<TfMap>(MapReaderFor({}));
}

void TestWindowRoles::cleanup()
{
    Map.reset();
    Help.reset();
}

QWidget *TestWindowRoles::Named(const QString &window, const QString &control) const
{
    QWidget *top = window == QLatin1String("help") ? static_cast<QWidget *>(Help.get()) : Map.get();
    return control.isEmpty() ? top : top->findChild<QWidget *>(control);
}

void TestWindowRoles::announced_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("the help window") << "help" << "" << int(QAccessible::Window) << "Orvana quiz: help";
    QTest::newRow("the map window") << "map" << "" << int(QAccessible::Window) << "Orvana quiz: map";
    // The windows' parts keep what they are.
    QTest::newRow("the help text") << "help" << "Memo1" << int(QAccessible::EditableText) << "Help text";
    QTest::newRow("the map's list") << "map" << "lbJudged" << int(QAccessible::List) << "Rivers";
    QTest::newRow("the map's Close button") << "map" << "btClose" << int(QAccessible::Button) << "Close";
    // A picture, not a filler.
    QTest::newRow("the map itself") << "map" << "pbMap" << int(QAccessible::Graphic) << "Map";
}

void TestWindowRoles::announced()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget *widget = Named(window, control);
    QVERIFY(widget);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
    // Shown, as a screen reader meets it.
    widget->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    QCOMPARE(int(QAccessible::queryAccessibleInterface(widget)->role()), role);
}

QTEST_MAIN(TestWindowRoles)
#include "test_window_roles.moc"
