#include "ui/map/map.h"

#include "quiz/flows_into.h"
#include "quiz/route_words.h"
#include "quiz/review.h"
#include "river_data/map_material.h"
#include "ui/escape_key.h"
#include "ui/first_show.h"
#include "ui/focus_frame.h"
#include "ui/fonts.h"
#include "ui/map/caption.h"
#include "ui/map/list_width.h"
#include "ui/map/paths.h"
#include "ui/map/view.h"
#include "ui/program.h"
#include "ui/regional_settings.h"
#include "ui/return_key.h"
#include "ui/screen_fit.h"
#include "ui/window_role.h"
#include "ui_map.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

TfMap *fMap = nullptr;

namespace {

// What a window frame adds above the window's own area, a title bar of about 30 pixels and its
// border, with a little room: before the window is shown its frame is not known.
constexpr int FrameAllowance = 34;

// The designed width of the column beside the map, the list above the facts, which most rivers'
// entries fit.
constexpr int DesignedListWidth = 320;

// The first line, the heading of a river's facts, whose name may hold a full stop (the St.
// Lawrence); a text of one line, the world's, up to the full stop that ends its first sentence.
QString FirstSentence(const QString &text)
{
    if (const qsizetype lineEnd = text.indexOf(u'\n'); lineEnd >= 0)
        return text.left(lineEnd);
    const qsizetype stop = text.indexOf(QLatin1String(". "));
    return stop < 0 ? text : text.left(stop + 1);
}

} // namespace

TfMap::TfMap(TMapReader reader, const QWidget *below, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfMap>()), Reader(std::move(reader))
{
    AnnounceAsWindow(this);
    ui->setupUi(this);
    DesignedMinimum = minimumSize();
    setWindowIcon(ProgramIcon());
    // Just below the other window, so that both are whole on a screen 800 pixels high. Designer
    // files keep only the size.
    if (below)
        move(below->x(), below->y() + FrameAllowance + below->height());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    // During a quiz the main window keeps the keyboard; pointing at the map still names things.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // On a short screen it stays below the question rather than moving up over it.
    KeepOnScreen(this, TScreenFit::ShortenThenMove);
    OnFirstShow(this, [this] { LoadMaterial(); });
    PolishWhenFirstShown(this);
    ShowCaption(WorldCaption());
    NameList(false);
    // The chosen river is the selected one: the list given the focus makes its first entry
    // current without choosing it. A screen reader may select an entry without making it
    // current; the keys go on from there.
    connect(ui->lbJudged, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = ui->lbJudged->selectedItems();
        if (!selected.isEmpty() && ui->lbJudged->currentItem() != selected.constFirst())
            ui->lbJudged->setCurrentItem(selected.constFirst());
        ShowChosen();
    });
    // Nor is any entry left current then, so that the first arrow key chooses the first river.
    // Checked once the event is done: a click, too, makes the entry current before selecting it.
    connect(ui->lbJudged, &QListWidget::currentItemChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (const QListWidgetItem *current = ui->lbJudged->currentItem(); current && !current->isSelected())
                    ui->lbJudged->setCurrentItem(nullptr);
            },
            Qt::QueuedConnection);
    });
    connect(ui->pbMap, &TMapView::RiverClicked, this, &TfMap::ChooseRiver);
    connect(&Reading, &QFutureWatcher<TMapReading>::finished, this, &TfMap::MaterialRead);
    connect(ui->btClose, &QPushButton::clicked, this, &TfMap::btCloseClick);
    connect(ui->btWorld, &QPushButton::clicked, ui->pbMap, &TMapView::FrameWorld);
    PressOnReturn(ui->btClose);
    connect(ui->btFindOnMap, &QPushButton::clicked, this, &TfMap::btFindOnMapClick);
    PressOnReturn(ui->btFindOnMap);
    connect(ui->btRoundStep, &QPushButton::clicked, this, &TfMap::btRoundStepClick);
    PressOnReturn(ui->btRoundStep);
    connect(ui->pbMap, &TMapView::PlacePointed, this, &TfMap::PlacePointed);
    // Return on an entry, or a double click, names it as the river drawn.
    connect(ui->lbJudged, &QListWidget::itemActivated, this, [this] { btRoundStepClick(); });
    AnswerOnReturn(ui->edRiverName, ui->btRoundStep, [this] { return Round && Round->QuestionOpen(); });
    OfferRound();
    CloseOnEscape(this);
    // The keyboard's first stop when the user comes to the window: choosing a river.
    setFocusProxy(ui->lbJudged);
    ui->lbJudged->setFocus();
    for (QWidget *part : std::initializer_list<QWidget *>{ui->lbJudged, ui->pbMap, ui->laMapCaption})
        RingWhenFocused(part);
}

TfMap::~TfMap()
{
    // The reading writes nothing of this window's, so nothing waits for it: it stops at its
    // next record or shape, and its result is dropped.
    if (ReadingGivenUp)
        *ReadingGivenUp = true;
    if (fMap == this)
        fMap = nullptr;
}

bool TfMap::event(QEvent *event)
{
    // Polished just before its first show, before its controls are polished and laid out.
    // Matching the face at this size was most of the window's creation at start-up, and
    // nothing the main window first shows uses it.
    if (event->type() == QEvent::Polish)
        setFont(QuizFont(font(), 15));
    // Coming back to the window, the user lands where a river is chosen, wherever the
    // keyboard was when they left.
    if (event->type() == QEvent::WindowActivate && isWindow())
        ui->lbJudged->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void TfMap::showEvent(QShowEvent *event)
{
    // A hidden list does not follow its current entry, and the quiz may have gone on meanwhile.
    if (QListWidgetItem *current = ui->lbJudged->currentItem())
        ui->lbJudged->scrollToItem(current);
    FitJudgedList();
    QWidget::showEvent(event);
}

void TfMap::FollowAtlas(TAtlas atlas)
{
    // The only source of the rivers this window shows, lists or names; AtlasOf states the rule.
    const bool sameList = ListBuilt && atlas.Entries == Atlas.Entries && atlas.QuizRunning == Atlas.QuizRunning;
    Atlas = std::move(atlas);
    // Start in the main window ends a map round, which keeps nothing.
    if (Atlas.QuizRunning && Round)
        EndRound();
    if (sameList) {
        // Only the unit changed: the facts are written again, the learner's view is kept.
        ShowChosen(TFraming::Keep);
        return;
    }
    ListBuilt = true;
    const QSignalBlocker quiet(ui->lbJudged);
    ui->lbJudged->clear();
    for (const TAtlasEntry &entry : Atlas.Entries)
        ui->lbJudged->addItem(QString::fromStdString(AtlasLabel(entry)));
    ShowAtlasRivers();
    NameList(Atlas.QuizRunning);
    ListFitted = false;
    if (isVisible())
        FitJudgedList();
    const std::optional<std::size_t> last = Atlas.LastJudged();
    ui->lbJudged->setCurrentRow(last ? static_cast<int>(*last) : -1);
    OfferRound();
    ShowChosen();
}

void TfMap::LoadMaterial()
{
    ui->pbMap->hide();
    ui->btWorld->hide();
    ui->laMapMessage->setText(QStringLiteral("Reading the map…"));
    ui->laMapMessage->show();
    ReadingGivenUp = std::make_shared<std::atomic<bool>>(false);
    Reading.setFuture(QtConcurrent::run([reader = Reader, givenUp = ReadingGivenUp] { return reader(*givenUp); }));
}

void TfMap::MaterialRead()
{
    const TMapReading read = Reading.result();
    if (read.GivenUp)
        return;
    if (!read.Paths) {
        ShowMaterialError(read.Place, read.Message);
        return;
    }
    Paths = read.Paths;
    ui->laMapMessage->hide();
    ui->pbMap->show();
    ui->btWorld->show();
    Courses.clear();
    Listed.clear();
    for (const auto &[name, river] : Paths->Rivers) {
        Listed.push_back(name);
        if (!river.Course.isEmpty())
            Courses.push_back(name);
    }
    RoundCourses = read.Courses;
    ui->pbMap->SetGround(Paths->Ground);
    OfferRound();
    ShowAtlasRivers();
    ShowChosen();
}

void TfMap::ShowAtlasRivers()
{
    // An open question of a map round names no river; its verdict names the atlas's.
    if (Round && Round->QuestionOpen())
        return ui->pbMap->SetRivers(TNamedRivers(), false);
    ui->pbMap->SetRivers(Paths ? RiversNamed(*Paths, Atlas.Names()) : TNamedRivers(), !Atlas.QuizRunning);
}

void TfMap::ShowMaterialError(const std::string &place, const std::string &message)
{
    const QString where = QString::fromStdString(place.empty() ? MapFilePath : place);
    ui->laMapMessage->setText(QStringLiteral("The map cannot be drawn: %1: %2. The quiz goes on without it.")
                                  .arg(where, QString::fromStdString(message)));
    ui->pbMap->hide();
    ui->laMapCredit->hide();
    ui->laMapMessage->show();
}

void TfMap::ShowChosen(TFraming framing)
{
    // A map round shows its own questions and verdicts; the list only answers them.
    if (Round)
        return;
    const QList<QListWidgetItem *> selected = ui->lbJudged->selectedItems();
    const int row = selected.isEmpty() ? -1 : ui->lbJudged->row(selected.constFirst());
    if (row < 0 || static_cast<std::size_t>(row) >= Atlas.Entries.size()) {
        ui->pbMap->ShowWorld(framing);
        ShowCaption(WorldCaption());
        return;
    }
    const TAtlasEntry &entry = Atlas.Entries[static_cast<std::size_t>(row)];
    const TRiverScene scene = SceneOf(entry);
    const bool hasCourse = ui->pbMap->ShowRiver(scene, framing);
    const TRiverPath *path = ui->pbMap->ShownRiver();
    const TMissingReaches missing = path ? path->Missing : TMissingReaches();
    ShowCaption(RiverCaption(entry.River, Atlas.LengthUnit, ThousandsSeparator(), Paths && !hasCourse, missing) +
                RouteCaption(entry.River.Name) +
                CaptionNotes(path && !path->Arms.isEmpty(), scene.Into, CountryAnswerText(entry.Answer)));
}

TRiverScene TfMap::SceneOf(const TAtlasEntry &entry) const
{
    TRiverScene scene;
    scene.Name = entry.River.Name;
    scene.Basin = entry.River.Countries;
    if (const std::string into = RiverFlowedInto(entry.River.Outflow, AtlasCourses()); into != scene.Name)
        scene.Into = into;
    scene.WronglyTicked = entry.Answer.WronglyTicked;
    scene.Missed = entry.Answer.Missed;
    if (Paths) {
        const TSayable sayable = SayableIn(Atlas, Listed);
        if (const auto path = Paths->Rivers.find(entry.River.Name); path != Paths->Rivers.end()) {
            for (const TRouteTributary &tributary : path->second.Route.Tributaries) {
                if (sayable.MaySay(tributary.Name))
                    scene.Tributaries.push_back(tributary.Name);
            }
            scene.Cities = SayableCities(path->second.Route, sayable);
        }
    }
    return scene;
}

QString TfMap::RouteCaption(const std::string &river) const
{
    if (!Paths)
        return QString();
    const auto path = Paths->Rivers.find(river);
    return path == Paths->Rivers.end() ? QString() : RouteNote(RouteWords(river, path->second.Route, SayableIn(Atlas, Listed)));
}

void TfMap::NameList(bool quizRunning)
{
    // A screen reader names the list as the label over it does.
    const QString name = quizRunning ? QStringLiteral("Rivers judged") : QStringLiteral("Rivers");
    ui->laJudged->setText(name + u':');
    ui->lbJudged->setAccessibleName(name);
}

void TfMap::ShowCaption(const QString &caption)
{
    ui->laMapCaption->setText(caption);
    // A screen reader says what the picture shows in the caption's words, and reads the rest
    // in the facts.
    ui->pbMap->setAccessibleDescription(FirstSentence(caption));
}

std::vector<std::string> TfMap::AtlasCourses() const
{
    std::vector<std::string> names;
    for (const TAtlasEntry &entry : Atlas.Entries) {
        if (std::binary_search(Courses.begin(), Courses.end(), entry.River.Name))
            names.push_back(entry.River.Name);
    }
    return names;
}

void TfMap::ChooseRiver(const std::string &name)
{
    for (std::size_t row = 0; row < Atlas.Entries.size(); ++row) {
        if (Atlas.Entries[row].River.Name == name)
            return ui->lbJudged->setCurrentRow(static_cast<int>(row));
    }
}

void TfMap::FitJudgedList()
{
    if (ListFitted)
        return;
    ListFitted = true;
    // The list's entries as each reads once judged false, the longer verdict, and never narrower
    // than before, so that a list that held the material's rivers keeps its width while a quiz
    // fills it. Measured once for each change of the list, over its entries alone.
    QStringList entries;
    for (TAtlasEntry entry : Atlas.Entries) {
        entry.Judged = TJudgedQuestion{};
        entry.Judged->Verdict = TVerdictKind::False;
        entries << QString::fromStdString(AtlasLabel(entry));
    }
    const int width = std::max(ListWidthFor(*ui->lbJudged, entries), DesignedListWidth);
    const int column = std::max(width, ui->lbJudged->minimumWidth());
    ui->lbJudged->setFixedWidth(column);
    ui->saMapCaption->setFixedWidth(column);
    // A wider list may need a wider window than designed, so that no part of it covers another.
    // Activating the layout now drops the sizes its inner layouts keep, which still had the old width.
    layout()->activate();
    setMinimumSize(DesignedMinimum.expandedTo(layout()->totalMinimumSize()));
}

void TfMap::btCloseClick()
{
    close();
}
