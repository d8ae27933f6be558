#include "main_window_access.h"
#include "map_images.h"

#include "quiz/atlas.h"
#include "river_data/rivers_file.h"
#include "ui/contrast.h"
#include "ui/map/map.h"
#include "ui/map/map_reading.h"
#include "ui/map/projection.h"
#include "ui/map/view.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineF>
#include <QListWidget>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <cmath>
#include <memory>

// The map window on the shipped material, showing answers a learner can give.

namespace {

// The material's rivers, the one judged first with the answer given.
TAtlas AtlasJudging(const TRivers &rivers, const std::string &judged, const TCountryAnswer &answer)
{
    TAtlas atlas;
    for (const TRiver &river : rivers) {
        if (river.Name != judged)
            continue;
        TAtlasEntry entry{river, TJudgedQuestion{}, answer};
        entry.Judged->Verdict = TVerdictKind::False;
        atlas.Entries.push_back(entry);
    }
    for (const TRiver &river : rivers) {
        if (river.Name != judged)
            atlas.Entries.push_back({river, std::nullopt, {}});
    }
    return atlas;
}

} // namespace

class TestMapShipped : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void searchFoldsAccentsAndCase_data();
    void searchFoldsAccentsAndCase();
    void tooltipWhileMainWindowActive();
    void countriesNamedInFull_data();
    void countriesNamedInFull();
    void sharedLineNamesShownRiverFirst_data();
    void sharedLineNamesShownRiverFirst();
    void legendClearOfTheRiver_data();
    void legendClearOfTheRiver();
    void namesOnTheMap_data();
    void namesOnTheMap();
    void citiesMarkedAndPointedAt();
    void mapTakesMostOfTheWidth();
    void worldFramedByKeyAndButton();
    void wrongTickHatched_data();
    void wrongTickHatched();

private:
    TMapView *View() const;
    QPoint At(double lon, double lat) const;
    /// What the tooltip shows, rendered, once the pointer rests at the place: "" for none.
    QString TooltipAfterResting(double lon, double lat);
    void Show(const std::string &river, const TCountryAnswer &answer = {});
    QImage MapImage() const;

    TRivers Rivers;
    std::unique_ptr<QWidget> Main;
    std::unique_ptr<TfMap> Map;
};

void TestMapShipped::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(ORVANA1_SOURCE_DIR)));
    ReadRivers(Rivers);
    QVERIFY(!Rivers.empty());
    // A stand-in for the main window, which keeps the keyboard during a quiz.
    Main = std::make_unique<QWidget>();
    Main->resize(1280, 300);
    Main->show();
    Map = std::make_unique<TfMap>(MapReaderFor(Rivers), Main.get());
    Map->resize(1280, 480);
    Map->FollowAtlas(AtlasJudging(Rivers, std::string(), {}));
    Map->show();
    QVERIFY(QTest::qWaitForWindowExposed(Map.get()));
    QTRY_VERIFY_WITH_TIMEOUT(View()->isVisible(), 20000);
}

void TestMapShipped::cleanupTestCase()
{
    Map.reset();
    Main.reset();
}

void TestMapShipped::init()
{
    Map->FollowAtlas(AtlasJudging(Rivers, std::string(), {}));
}

TMapView *TestMapShipped::View() const
{
    return FindNamed<TMapView>(Map.get(), "pbMap");
}

QPoint TestMapShipped::At(double lon, double lat) const
{
    return View()->Transform().map(ProjectPoint(TGeoPoint{lon, lat})).toPoint();
}

void TestMapShipped::Show(const std::string &river, const TCountryAnswer &answer)
{
    Map->FollowAtlas(AtlasJudging(Rivers, river, answer));
    QVERIFY(View()->ShownRiver());
}

QString TestMapShipped::TooltipAfterResting(double lon, double lat)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(the tooltip shown before stays)");
    // Through the window system, as a real pointer comes, so that Qt itself decides to ask.
    QTest::mouseMove(View(), At(lon, lat));
    QTest::mouseMove(View(), At(lon, lat) + QPoint(1, 0));
    (void)QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000);
    return ShownToolTip();
}

QImage TestMapShipped::MapImage() const
{
    return View()->grab().toImage();
}

void TestMapShipped::searchFoldsAccentsAndCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("plain letters find an accented name") << "sao" << "São Francisco";
    QTest::newRow("the accent typed") << "São" << "São Francisco";
    QTest::newRow("capitals") << "SAO F" << "São Francisco";
    QTest::newRow("an accent further on") << "parana" << "Paraná";
    QTest::newRow("a plain name") << "dan" << "Danube";
}

void TestMapShipped::searchFoldsAccentsAndCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    auto *list = FindNamed<QListWidget>(Map.get(), "lbJudged");
    list->setFocus();
    list->keyboardSearch(QString());
    // Letter by letter, as a keyboard types them; keyClicks takes only ASCII.
    for (const QChar letter : typed)
        QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(), found);
    QVERIFY(list->currentItem()->isSelected());
    QVERIFY2(FindNamed<QLabel>(Map.get(), "laMapCaption")->text().startsWith(found + u'\n'),
             qPrintable(FindNamed<QLabel>(Map.get(), "laMapCaption")->text()));
}

void TestMapShipped::tooltipWhileMainWindowActive()
{
    Show("Danube");
    QApplication::setActiveWindow(Main.get());
    QTRY_VERIFY(Main->isActiveWindow());
    QVERIFY(!Map->isActiveWindow());
    // Deep inside Hungary, away from every line.
    QCOMPARE(TooltipAfterResting(19.5, 46.9), QStringLiteral("Hungary"));
}

void TestMapShipped::countriesNamedInFull_data()
{
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QString>("name");
    QTest::newRow("a part of a country, as the lists name it") << QPointF(-53.2, 4) << "French Guiana";
    QTest::newRow("the rest of that country") << QPointF(2.5, 46.5) << "France";
    QTest::newRow("a name Natural Earth abbreviates") << QPointF(-36.6, -54.3) << "South Georgia and the Islands";
    QTest::newRow("the quiz's spelling") << QPointF(23.5, -2) << "DR Congo";
}

void TestMapShipped::countriesNamedInFull()
{
    QFETCH(QPointF, place);
    QFETCH(QString, name);
    // The whole world, close enough that every one of them is more than a pixel.
    View()->SetView(QRectF(place - QPointF(3, 3), QSizeF(6, 6)));
    QCOMPARE(View()->NameAt(At(place.x(), place.y())), name);
}

void TestMapShipped::sharedLineNamesShownRiverFirst_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("system");
    QTest::newRow("the Irtysh") << "Irtysh" << "Ob-Irtysh";
    QTest::newRow("the Angara") << "Angara" << "Yenisei";
    QTest::newRow("the Selenga") << "Selenga" << "Yenisei";
    QTest::newRow("the Darling") << "Darling" << "Murray-Darling";
    QTest::newRow("the Juruena") << "Juruena" << "Tapajós";
}

void TestMapShipped::sharedLineNamesShownRiverFirst()
{
    QFETCH(QString, part);
    QFETCH(QString, system);
    // A point of the part's course, which the system's runs along, near its middle and away from
    // the cities' marks, which pointing names first, in both views.
    QPointF middle;
    const auto pointed = [&] { return View()->Transform().map(middle).toPoint(); };
    const auto showSystem = [&] {
        Show(system.toStdString());
        View()->SetView(QRectF(middle - QPointF(2, 2), QSizeF(4, 4)));
    };
    const auto clearOfCities = [&] {
        View()->grab();
        return std::none_of(View()->Names().begin(), View()->Names().end(), [&](const TMapLabel &label) {
            return label.Kind == TLabelKind::City && QLineF(label.Mark.center(), pointed()).length() < 10;
        });
    };
    Show(part.toStdString());
    const QPainterPath course = View()->ShownRiver()->Course;
    for (int step = 0; step + 1 < course.elementCount(); ++step) {
        const int at = course.elementCount() / 2 + (step % 2 ? -1 : 1) * (step + 1) / 2;
        middle = QPointF(course.elementAt(at).x, course.elementAt(at).y);
        Show(part.toStdString());
        if (!clearOfCities())
            continue;
        showSystem();
        if (clearOfCities())
            break;
    }
    Show(part.toStdString());
    QCOMPARE(View()->NameAt(pointed()), part + QStringLiteral(", part of the ") + system);
    // A click there keeps the part shown.
    QTest::mouseClick(View(), Qt::LeftButton, {}, pointed());
    QCOMPARE(View()->ShownRiver(), &View()->Rivers().at(part.toStdString()));
    QVERIFY(FindNamed<QLabel>(Map.get(), "laMapCaption")->text().startsWith(part + u'\n'));

    showSystem();
    QCOMPARE(View()->NameAt(pointed()), system + QStringLiteral(", with the ") + part);
    QTest::mouseClick(View(), Qt::LeftButton, {}, pointed());
    QCOMPARE(View()->ShownRiver(), &View()->Rivers().at(system.toStdString()));
}

void TestMapShipped::legendClearOfTheRiver_data()
{
    QTest::addColumn<QString>("river");
    QTest::addColumn<QStringList>("wrong");
    QTest::addColumn<QStringList>("missed");
    QTest::newRow("the Mackenzie, the world framed") << "Mackenzie" << QStringList{"Australia", "New Zealand"}
                                                     << QStringList();
    QTest::newRow("the Amazon, a country missed") << "Amazon" << QStringList() << QStringList{"Peru"};
    QTest::newRow("the Danube, a small country ticked") << "Danube" << QStringList{"Liechtenstein"} << QStringList();
}

void TestMapShipped::legendClearOfTheRiver()
{
    QFETCH(QString, river);
    QFETCH(QStringList, wrong);
    QFETCH(QStringList, missed);
    TCountryAnswer answer;
    for (const QString &country : wrong)
        answer.WronglyTicked.push_back(country.toStdString());
    for (const QString &country : missed)
        answer.Missed.push_back(country.toStdString());
    Show(river.toStdString(), answer);
    // At 950 x 270 the map is as small as it was designed before, the world's top left corner
    // over the Mackenzie.
    for (const QSize &size : {QSize(1280, 480), QSize(1138, 270), QSize(950, 270), QSize(900, 600)}) {
        Map->resize(size);
        QTRY_VERIFY(Map->size() == size);
        const std::optional<QRectF> legend = View()->LegendArea();
        QVERIFY(legend);
        // The course and the mouth, as drawn, lie outside it.
        const TRiverPath &path = *View()->ShownRiver();
        for (int i = 0; i < path.Course.elementCount(); ++i) {
            const QPointF point = View()->Transform().map(QPointF(path.Course.elementAt(i).x, path.Course.elementAt(i).y));
            QVERIFY2(!legend->contains(point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        }
        QVERIFY(path.Mouth);
        QVERIFY(!legend->contains(View()->Transform().map(*path.Mouth)));
    }
    Map->resize(1280, 480);
}

void TestMapShipped::namesOnTheMap_data()
{
    QTest::addColumn<QString>("river");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("someNamed");
    QTest::newRow("the Danube") << "Danube" << false << QStringList{"Danube", "Vienna", "Budapest", "Germany", "Ukraine"};
    QTest::newRow("the Danube, dark") << "Danube" << true << QStringList{"Danube", "Vienna", "Budapest", "Germany", "Ukraine"};
    QTest::newRow("the Amazon") << "Amazon" << false << QStringList{"Amazon", "Brazil", "Bolivia"};
    QTest::newRow("the Mekong, dark") << "Mekong" << true << QStringList{"Mekong", "Vientiane"};
}

void TestMapShipped::namesOnTheMap()
{
    QFETCH(QString, river);
    QFETCH(bool, dark);
    QFETCH(QStringList, someNamed);
    if (dark)
        Map->setPalette(DarkMapPalette());
    const TRiver *listed = nullptr;
    for (const TRiver &candidate : Rivers) {
        if (candidate.Name == river.toStdString())
            listed = &candidate;
    }
    QVERIFY(listed);
    Show(listed->Name, {{}, {listed->Countries.front()}});
    const std::vector<TMapLabel> &names = View()->Names();
    QStringList written;
    const QRectF widget(View()->rect());
    const QImage image = MapImage();
    const TRiverPath &path = *View()->ShownRiver();
    QStringList cities;
    for (const TRouteCity &city : path.Route.Cities)
        cities << QString::fromStdString(city.Name);
    // What no name or city's mark may cover: the others, and the mouth's ring.
    QVERIFY(path.Mouth);
    const QPointF mouth = View()->Transform().map(*path.Mouth);
    std::vector<std::pair<QString, QRectF>> covered = {{"the mouth", QRectF(mouth - QPointF(6, 6), QSizeF(12, 12))}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const TMapLabel &label = names[i];
        written << label.Text;
        // Only the river shown, its cities and its basin countries.
        const bool basin = std::find(listed->Countries.begin(), listed->Countries.end(), label.Text.toStdString()) !=
                           listed->Countries.end();
        switch (label.Kind) {
        case TLabelKind::River:
            QCOMPARE(label.Text, river);
            break;
        case TLabelKind::City:
            QVERIFY2(cities.contains(label.Text), qPrintable(label.Text));
            QVERIFY(widget.contains(label.Mark));
            break;
        case TLabelKind::Country:
            QVERIFY2(basin, qPrintable(label.Text));
            break;
        }
        QVERIFY(widget.contains(label.Box));
        QVERIFY(!View()->LegendArea() || !View()->LegendArea()->intersects(label.Box));
        for (const QRectF &drawn : {label.Box, label.Mark}) {
            for (const auto &[what, other] : covered)
                QVERIFY2(drawn.isEmpty() || !other.intersects(drawn), qPrintable(what + " and " + label.Text));
        }
        covered.emplace_back(label.Text, label.Box);
        if (!label.Mark.isEmpty())
            covered.emplace_back(label.Text + "'s mark", label.Mark);
        // Written: dark and light pixels both in its box, as its halo makes them anywhere.
        const auto [darkest, lightest] = DarkestAndLightest(
            image, label.Box.center().toPoint(), int(label.Box.width() / 2) - 1, int(label.Box.height() / 2) - 1);
        QVERIFY2(ContrastRatio(darkest, lightest) > 4.5, qPrintable(label.Text));
    }
    for (const QString &name : someNamed)
        QVERIFY2(written.contains(name), qPrintable(written.join(", ")));
    // Each city's name nearer its own mark than any other, so that none seems to name another.
    const auto away = [](const QRectF &box, const QRectF &mark) {
        const QPointF centre = mark.center();
        return QLineF(centre, QPointF(std::clamp(centre.x(), box.left(), box.right()),
                                      std::clamp(centre.y(), box.top(), box.bottom())))
            .length();
    };
    for (const TMapLabel &label : names) {
        for (const TMapLabel &other : names) {
            if (label.Kind == TLabelKind::City && other.Kind == TLabelKind::City && &other != &label)
                QVERIFY2(away(label.Box, label.Mark) < away(label.Box, other.Mark), qPrintable(label.Text + " by " + other.Text));
        }
    }
    // The names keep off the river's line.
    for (const TMapLabel &label : names) {
        const QPainterPath &course = path.Course;
        for (int i = 0; i < course.elementCount(); ++i)
            QVERIFY2(!label.Box.contains(View()->Transform().map(QPointF(course.elementAt(i).x, course.elementAt(i).y))),
                     qPrintable(label.Text));
    }
    Map->setPalette(QPalette());
}

void TestMapShipped::citiesMarkedAndPointedAt()
{
    // Where atlases put them.
    struct TCity {
        QString Name;
        double Lon, Lat;
    };
    const TCity vienna{"Vienna", 16.3725, 48.2083}, budapest{"Budapest", 19.0402, 47.4979},
        belgrade{"Belgrade", 20.4612, 44.8125};
    const auto marked = [this](const TCity &city) {
        // Painting places the names again: the image first.
        const QImage image = MapImage();
        const std::vector<TMapLabel> &names = View()->Names();
        const auto label = std::find_if(names.begin(), names.end(), [&](const TMapLabel &name) {
            return name.Kind == TLabelKind::City && name.Text == city.Name;
        });
        if (label == names.end())
            return QStringLiteral("%1 has no mark").arg(city.Name);
        const QPointF place = View()->Transform().map(ProjectPoint(TGeoPoint{city.Lon, city.Lat}));
        if (QLineF(label->Mark.center(), place).length() > 3)
            return QStringLiteral("%1's mark is away from it").arg(city.Name);
        // A dot in the names' colour, on the course's blue.
        const QColor dot = image.pixelColor(label->Mark.center().toPoint());
        const QColor ink = View()->palette().color(QPalette::WindowText);
        if (std::abs(dot.red() - ink.red()) + std::abs(dot.green() - ink.green()) + std::abs(dot.blue() - ink.blue()) > 60)
            return QStringLiteral("%1's mark is not drawn").arg(city.Name);
        return QString();
    };
    Show("Danube");
    for (const TCity &city : {vienna, budapest}) {
        QCOMPARE(marked(city), QString());
        QCOMPARE(TooltipAfterResting(city.Lon, city.Lat), city.Name);
    }
    // Zoomed in on Belgrade, which is too near Novi Sad for both in the whole river's view.
    const QPointF belgradeOnPlane = ProjectPoint(TGeoPoint{belgrade.Lon, belgrade.Lat});
    View()->SetView(QRectF(belgradeOnPlane - QPointF(3, 2), QSizeF(6, 4)));
    QCOMPARE(marked(belgrade), QString());
    QCOMPARE(TooltipAfterResting(belgrade.Lon, belgrade.Lat), belgrade.Name);
}

void TestMapShipped::mapTakesMostOfTheWidth()
{
    const QSize designed = Map->size();
    QVERIFY(View()->width() > Map->width() * 2 / 3);
    // A wider window, a wider map by all of it.
    const int before = View()->width();
    Map->resize(designed + QSize(200, 0));
    QTRY_COMPARE(View()->width(), before + 200);
    Map->resize(designed);
    QTRY_COMPARE(View()->width(), before);
}

void TestMapShipped::worldFramedByKeyAndButton()
{
    Show("Danube");
    TMapView *view = View();
    const QRectF framed = view->View();
    const auto wholeWorldInMiddle = [view] {
        const QRectF world = view->Transform().mapRect(WorldView());
        return world.left() >= -0.5 && world.right() <= view->width() + 0.5 && world.top() >= -0.5 &&
               world.bottom() <= view->height() + 0.5 && std::abs(world.center().x() - view->width() / 2.0) < 0.5 &&
               (std::abs(world.left()) < 0.5 || std::abs(world.top()) < 0.5);
    };
    QVERIFY(!wholeWorldInMiddle());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_W);
    QVERIFY(wholeWorldInMiddle());
    // Still the Danube's scene, which Home frames again.
    QCOMPARE(view->ShownRiver(), &view->Rivers().at("Danube"));
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->View(), framed);
    QTest::mouseClick(FindNamed<QPushButton>(Map.get(), "btWorld"), Qt::LeftButton);
    QVERIFY(wholeWorldInMiddle());
    // Zoomed out as far as it goes, from anywhere, the world stands in the middle too.
    QTest::keyClick(view, Qt::Key_Home);
    for (int press = 0; press < 8; ++press)
        QTest::keyClick(view, Qt::Key_Right);
    for (int press = 0; press < 40; ++press)
        QTest::keyClick(view, Qt::Key_Minus);
    const QRectF world = view->Transform().mapRect(WorldView());
    QVERIFY2(std::abs(world.center().x() - view->width() / 2.0) < 0.5, qPrintable(QString::number(world.center().x())));
}

void TestMapShipped::wrongTickHatched_data()
{
    QTest::addColumn<QString>("river");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<bool>("world");
    QTest::newRow("French Guiana for the Amazon") << "Amazon" << "French Guiana" << QPointF(-53.2, 3.9) << false;
    QTest::newRow("Australia for the Mackenzie") << "Mackenzie" << "Australia" << QPointF(134, -24) << false;
    // A few pixels at the Danube's scale, none at the world's: marked by a ring of its own.
    QTest::newRow("Liechtenstein for the Danube") << "Danube" << "Liechtenstein" << QPointF(9.55, 47.15) << false;
    QTest::newRow("Liechtenstein for the Danube, the whole world")
        << "Danube" << "Liechtenstein" << QPointF(9.55, 47.15) << true;
}

void TestMapShipped::wrongTickHatched()
{
    QFETCH(QString, river);
    QFETCH(QString, ticked);
    QFETCH(QPointF, inside);
    QFETCH(bool, world);
    Show(river.toStdString(), {{ticked.toStdString()}, {}});
    if (world)
        View()->FrameWorld();
    const QImage after = MapImage();
    const QRectF answered = View()->View();
    Show(river.toStdString());
    View()->SetView(answered);
    const QImage before = MapImage();
    // Around the place, the hatching's two colours, neither the land's.
    const QPoint middle = At(inside.x(), inside.y());
    const QColor land = before.pixelColor(middle);
    const auto [darkest, lightest] = DarkestAndLightest(after, middle, 4, 4);
    QVERIFY2(ContrastRatio(darkest, lightest) > 2, "not hatched");
    // Shaded over more than a few pixels: most of those around the place changed.
    int changed = 0, around = 0;
    for (int dx = -5; dx <= 5; ++dx) {
        for (int dy = -5; dy <= 5; ++dy) {
            ++around;
            changed += after.pixelColor(middle + QPoint(dx, dy)) != before.pixelColor(middle + QPoint(dx, dy));
        }
    }
    QVERIFY2(changed > around * 2 / 3, qPrintable(QStringLiteral("%1 of %2 pixels changed").arg(changed).arg(around)));
    QVERIFY(ContrastRatio(lightest, land) > 1.2 || ContrastRatio(darkest, land) > 1.2);
}

QTEST_MAIN(TestMapShipped)
#include "test_map_shipped.moc"
