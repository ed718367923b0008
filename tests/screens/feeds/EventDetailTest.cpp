// The agenda's event detail on records as the agenda feed gives them: its blocks, contact lines and
// action band, the dates-and-hours text, the call and mail alerts, the map, the way back, and the
// picture frame from the cache or the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "platform/widget/ScrollView.h"
#include "shell/overlays/MapPlace.h"
#include "tests/screens/feeds/FeedTest.h"
#include "tests/support/TestImages.h"

using namespace feedtest;

namespace {

using app::FeedStory;
using app::OpeningPeriod;
using app::TimeSlot;

FeedStory event(const std::string& titre = "Fête du lac") {
    FeedStory s;
    s.titre = titre;
    s.adrcomplete = "3 place du Marché\n73420 - Selbrine";
    return s;
}

// Compares whole texts, not parts of them: "0479601234" is found only as a text of its own, and
// "tel : 04 79 60 12 34" does not count for it.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class EventDetail : public FeedTest {
  protected:
    // The map overlay records the place it was asked to show.
    EventDetail() { standIn("PAGE_Commerces_Map", {.drawn = false}); }
    // Goes to the detail with the agenda's options and returns the texts of its page. Tests call
    // it several times in a row, and the new record then replaces the one on screen. The title in
    // the header is not in the result; headTexts() reads that.
    std::vector<std::string> open(const FeedStory& story) {
        openDetail(kEvent, story, agendaOptions());
        return pageTexts(kEvent);
    }
    // Taps a button of the page by its label, the page scrolled to it first.
    void tapLabel(const std::string& label) {
        // A failed ASSERT here returns from this helper alone. The test goes on, so the checks
        // after the call have to catch a button that was never pressed.
        ASSERT_TRUE(tapText(label)) << label << " is not on screen";
        advance(100);
    }
};

}  // namespace

TEST_F(EventDetail, ContactLinesAndActionBandFollowWhatTheRecordHas) {
    struct Case {
        const char* name;
        bool lat, tel, mail, url;
        std::vector<std::string> buttons;
    };
    // The buttons are listed in the order they stand on the page, the web link before the action
    // band. The four cases take the band from three buttons to two, to one and to none.
    const Case cases[] = {
        {"everything", true, true, true, true, {"btn_link", "btn_map", "btn_call", "btn_mail"}},
        {"no latitude", false, true, true, false, {"btn_call", "btn_mail"}},
        {"the map alone", true, false, false, false, {"btn_map"}},
        {"nothing to act on", false, false, false, true, {"btn_link"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedStory s = event();
        if (c.lat) s.lat = "45,12";
        // Set in all four cases, so "no latitude" shows that a longitude alone gives no map
        // button.
        s.long_ = "2,56";
        if (c.tel) s.tel = "04 79 60 12 34";
        if (c.mail) s.mail = "fete@example.test";
        if (c.url) s.url = "https://fete.example.test";
        // One screen is opened per case inside the same test, so a text left over from the case
        // before would break the checks that expect it to be absent.
        const auto texts = open(s);
        EXPECT_EQ(pageButtons(kEvent), c.buttons);
        EXPECT_EQ(contains(texts, "tel : 04 79 60 12 34"), c.tel) << "the contact line keeps the blanks";
        EXPECT_EQ(contains(texts, "email : fete@example.test"), c.mail);
        EXPECT_EQ(contains(texts, "APPELER"), c.tel);
        // The same number is drawn twice in two forms: as typed in the contact line, without
        // blanks under the call button.
        EXPECT_EQ(contains(texts, "0479601234"), c.tel) << "the call button's line has no blanks";
        EXPECT_EQ(contains(texts, "VOIR SUR"), c.lat);
        // The web link is left out on purpose: the last case has a link button and yet no action
        // band.
        const bool band = c.lat || c.tel || c.mail;
        EXPECT_EQ(findNamed(detail(kEvent)->page()->scroll(), "actionBand") != nullptr, band);
    }
    // The two buttons without a map share the width: their labels stand at a quarter and three
    // quarters of it.
    FeedStory s = event();
    s.tel = "04 79 60 12 34";
    s.mail = "fete@example.test";
    open(s);
    const double w = ctx.globals.W;
    const platform::Bounds call = host.findText("APPELER")->contentBounds();
    const platform::Bounds mail = host.findText("ENVOYER MAIL")->contentBounds();
    // On a screen 320 wide the two labels would be centred at 80 and 240. A tolerance of 1 leaves
    // room for the rounding of text widths.
    EXPECT_NEAR((call.xMin + call.xMax) / 2, w / 4, 1);
    EXPECT_NEAR((mail.xMin + mail.xMax) / 2, 3 * w / 4, 1);
}

TEST_F(EventDetail, TheCallAndMailButtonsAskBeforeLeavingTheApp) {
    FeedStory s = event();
    s.tel = "04 79 60 12 34";
    s.mail = "fete@example.test";
    open(s);
    tapLabel("APPELER");
    ASSERT_TRUE(alert().has_value());
    EXPECT_EQ(alert()->title, "Appel");
    // The alert shows the number already stripped of its blanks, the same form that goes into the
    // "tel:" address below.
    EXPECT_EQ(alert()->message, "0479601234");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Appeler", "Annuler"}));
    ASSERT_TRUE(pressAlert("Annuler"));
    // Has to be checked before the second tap, because openedUrls keeps what was opened since the
    // start of the test.
    EXPECT_TRUE(host.device.openedUrls.empty()) << "\"Annuler\" does nothing";
    tapLabel("APPELER");
    ASSERT_TRUE(pressAlert("Appeler"));
    EXPECT_EQ(host.device.openedUrls, (std::vector<std::string>{"tel:0479601234"}));

    tapLabel("ENVOYER MAIL");
    ASSERT_TRUE(alert().has_value());
    EXPECT_EQ(alert()->title, "Courriel");
    EXPECT_EQ(alert()->message, "fete@example.test");
    ASSERT_TRUE(pressAlert("Envoyer un mail"));
    // The call's address is still the first entry, so only the last one is compared.
    EXPECT_EQ(host.device.openedUrls.back(), "mailto:fete@example.test");
}

TEST_F(EventDetail, ANumberOrAddressThatIsNoneOpensNothing) {
    FeedStory s = event();
    // Taking the blanks out leaves "0479601234;ext=9", which is more than a phone number; the mail
    // below carries a subject after its address. Both records still get their buttons and alerts,
    // and the refusal comes only after the user has agreed.
    s.tel = "04 79 60 12 34;ext=9";
    s.mail = "fete@example.test?subject=Gagné";
    open(s);
    tapLabel("APPELER");
    ASSERT_TRUE(pressAlert("Appeler"));
    tapLabel("ENVOYER MAIL");
    ASSERT_TRUE(pressAlert("Envoyer un mail"));
    // One check at the end covers both buttons, since either of them would have added an entry.
    EXPECT_TRUE(host.device.openedUrls.empty());
}

TEST_F(EventDetail, TheMapGetsTheCoordinatesWithDecimalPoints) {
    FeedStory s = event();
    // The record writes its decimals with a comma, and the map page has to receive "45.12" and
    // "2.56".
    s.lat = "45,12";
    s.long_ = "2,56";
    open(s);
    tapLabel("VOIR SUR");
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_Commerces_Map");
    const apptest::Visit* v = visits.lastBuild("PAGE_Commerces_Map");
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->params.contains("commerce"));
    const platform::Params* commerce = &v->params["commerce"];
    EXPECT_EQ(commerce->value("latitude", ""), "45.12");
    EXPECT_EQ(commerce->value("longitude", ""), "2.56");
    EXPECT_EQ(commerce->value("nom", ""), "Fête du lac");
    EXPECT_EQ(commerce->value("adrcomplete", ""), "3 place du Marché\n73420 - Selbrine");
    EXPECT_EQ(current(), kEvent) << "the map is over the detail";
}

TEST_F(EventDetail, TheDatesAndHoursTextWritesEachPeriodAndSlot) {
    // Hours passed as {} stay unset, which is not the same as an empty text. The day fields and
    // the comment are filled in by the caller where a case needs them.
    auto slot = [](std::optional<std::string> from, std::optional<std::string> to) {
        TimeSlot t;
        t.heuredebut = std::move(from);
        t.heurefin = std::move(to);
        return t;
    };
    struct Case {
        const char* name;
        std::vector<OpeningPeriod> periods;
        std::string text;
    };
    const std::string sep = "------------------------------\n";
    // Equal start and end hours give "à 14h00" instead of "de ... à ...". Only days marked "O" are
    // named, so the "N" on Monday leaves it out.
    TimeSlot weekend = slot("14h00", "14h00");
    weekend.samedi = "O";
    weekend.dimanche = "O";
    weekend.lundi = "N";
    TimeSlot monday = slot("14h00", "18h00");
    monday.lundi = "O";
    monday.commentairehoraire = "Entrée libre";
    // How the texts are made up: a dashed line, then "LE" for equal dates or "DU ... AU" for
    // different ones, then the slots. A slot is its hours line, its days and two line ends, with
    // the comment and two more when there is one. Monday alone gives "lundi - ", as its dash is
    // written even with no day after it, while Sunday ends without one. A slot with only an end
    // hour writes no hours line: in the third case the first slot gives three line ends and the
    // second just two. Two missing dates count as equal, hence "LE  : ".
    const Case cases[] = {
        {"one day, same start and end",
         {{"12/05", "12/05", std::vector{weekend}}},
         sep + "LE 12/05 : \n\nà 14h00\nsamedi - dimanche\n\n"},
        {"several days, a slot with a comment",
         {{"12/05", "14/05", std::vector{monday}}},
         sep + "DU 12/05 AU 14/05 : \n\nde 14h00 à 18h00\nlundi - \n\nEntrée libre\n\n"},
        {"a start alone, an end alone",
         {{"12/05", "12/05", std::vector{slot("14h00", {}), slot({}, "18h00")}}},
         sep + "LE 12/05 : \n\nà 14h00\n\n\n\n\n"},
        {"no hours, no dates",
         {{std::nullopt, std::nullopt, std::nullopt}, {"01/06", "02/06", std::nullopt}},
         sep + "LE  : \n\n" + sep + "DU 01/06 AU 02/06 : \n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedStory s = event();
        s.datedebuttotal = "12/05";
        // Needed for the block to appear at all: without the overall last day there is no dates
        // block, whatever the periods hold.
        s.datefintotal = "14/05";
        s.horaires = c.periods;
        const auto texts = open(s);
        ASSERT_TRUE(contains(texts, "DATES ET HORAIRES"));
        EXPECT_TRUE(contains(texts, c.text)) << ::testing::PrintToString(texts);
    }
}

TEST_F(EventDetail, NoDatesBlockWithoutTheLastDayAndNoDescriptionSaysSo) {
    FeedStory s = event();
    s.datedebuttotal = "12/05";
    // The record does have a period, so what keeps the block away is the missing datefintotal and
    // not a lack of hours.
    s.horaires = std::vector<OpeningPeriod>{{"12/05", "12/05", std::nullopt}};
    const auto texts = open(s);
    EXPECT_FALSE(contains(texts, "DATES ET HORAIRES"));
    EXPECT_TRUE(contains(texts, "DESCRIPTION"));
    EXPECT_TRUE(contains(texts, "Pas de description"));

    s.descr = "Feu d'artifice sur le lac.";
    // The same record with a description, opened again: the text now stands where the placeholder
    // was.
    EXPECT_TRUE(contains(open(s), "Feu d'artifice sur le lac."));
}

TEST_F(EventDetail, ALongTitleIsCutInTheTagAndTheHeaderButWholeInTheIdentity) {
    const std::string title = "Festival international de la chanson française";
    const auto texts = open(event(title));
    ASSERT_FALSE(texts.empty());
    // The first 29 bytes end with the blank after "la", which is why a space stands before the
    // dots.
    EXPECT_EQ(texts.front(), "FESTIVAL INTERNATIONAL DE LA ...") << "29 bytes and \"...\"";
    EXPECT_TRUE(contains(texts, "FESTIVAL INTERNATIONAL DE LA CHANSON FRANÇAISE"));
    const auto head = headTexts(kEvent);
    EXPECT_TRUE(std::any_of(head.begin(), head.end(), [](const std::string& t) {
        return t.ends_with("...");
    })) << ::testing::PrintToString(head);
    // The session keeps the title as the record has it, neither cut nor in capitals.
    EXPECT_EQ(ctx.session.fluxFicheNom, title);
    // The address slides in from the left after half a second.
    const platform::Text* address = nullptr;
    // The display object itself is needed here, not just its text, because the checks below follow
    // its position.
    for (const platform::Text* t : host.texts(true))
        if (t->text().starts_with("3 place du Marché")) address = t;
    ASSERT_NE(address, nullptr);
    EXPECT_LT(address->contentBounds().xMax, 0) << "still off screen";
    // Long enough for both the delay and the slide to be over, so the address is measured at rest.
    advance(800);
    EXPECT_NEAR(address->contentBounds().xMin, 20, 0.5);
}

TEST_F(EventDetail, ThePictureComesFromTheCacheOrOnceDownloadedAndTheFrameGoesOnHide) {
    std::ifstream in(testsupport::writeTestImage("lac.png", 400, 200, 30, 90, 160), std::ios::binary);
    // The image is read back as raw bytes, to serve both as a cached file and as a network reply.
    // The braces keep the two iterators from being read as a function declaration.
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    FeedStory s = event();
    s.photo = "http://img.test/agenda/lac.png";
    // The cache is keyed by the name taken from the picture's address. The file has to be there
    // before open(), or the screen would ask the network.
    host.files.write(platform::Dir::Temporary, app::extractImageName(*s.photo), png);
    open(s);
    ASSERT_NE(detail(kEvent)->pictureFrame()->picture(), nullptr) << "shown from the cache at once";
    EXPECT_EQ(net().countTo("lac.png"), 0u);
    // 400 by 200 scaled to 200 high would be wider than the screen less 20: the width limits it.
    const platform::Bounds b = detail(kEvent)->pictureFrame()->picture()->contentBounds();
    // At 200 high the 400 by 200 picture would stay 400 wide. On a screen 320 wide it is drawn 300
    // by 150 instead.
    EXPECT_NEAR(b.xMax - b.xMin, ctx.globals.W - 20, 0.5);

    s.photo = "http://img.test/agenda/quai.png";
    // A held reply stays out until release(), which gives the test time to look at the empty frame
    // first.
    net().on("quai.png", platform::ScriptedReply::ok(png, 50).held());
    open(s);
    EXPECT_EQ(detail(kEvent)->pictureFrame()->picture(), nullptr) << "an empty grey frame meanwhile";
    net().release("quai.png");
    advance(100);
    EXPECT_NE(detail(kEvent)->pictureFrame()->picture(), nullptr);

    // A picture that arrives after the screen began to hide draws nothing.
    s.photo = "http://img.test/agenda/port.png";
    net().on("port.png", platform::ScriptedReply::ok(png, 50).held());
    open(s);
    // Leaving the screen while the reply is still held is what sets up the late arrival.
    goTo("Neutral");
    EXPECT_EQ(detail(kEvent)->pictureFrame(), nullptr) << "the frame was removed";
    net().release("port.png");
    advance(100);
    // The download still ends in the cache, though there is no frame left to draw it in.
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(*s.photo)));
}

TEST_F(EventDetail, BackGoesToTheListOnlyWhenItCameFromThere) {
    serveFeed(kAgenda,
              "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Fête du lac</NOM></EVENEMENT></EVENEMENTS></FLUX>");
    openList(kAgenda);
    // Row 0 is the heading, so the only event is at row 1.
    tapRow(kAgenda, 1);
    ASSERT_EQ(current(), kEvent);
    // The screen to go back to is noted when the list opens the detail; the back arrow depends on
    // it.
    EXPECT_EQ(host.scenes.returnTo, kAgenda);
    tapBackArrow();
    EXPECT_EQ(current(), kAgenda) << "the back arrow";

    // Going through another screen makes sure the agenda list is no longer the screen before.
    goTo("Neutral");
    openDetail(kEvent, event(), agendaOptions());
    ASSERT_EQ(current(), kEvent);
    tapBackArrow();
    EXPECT_EQ(current(), kEvent) << "the back arrow does nothing when the list was not the screen before";
}

TEST_F(EventDetail, ADragThatStartsOnAButtonOrThePictureScrollsThePage) {
    FeedStory s = event();
    s.tel = "04 79 60 12 34";
    s.photo = "http://img.test/agenda/lac.png";
    // A description this long makes the page taller than the screen; otherwise there would be
    // nothing to scroll.
    s.descr = std::string(2000, 'x');
    open(s);
    platform::ScrollView& page = detail(kEvent)->page()->scroll();
    const platform::Bounds call = host.findText("APPELER")->contentBounds();
    const double x = (call.xMin + call.xMax) / 2, y = call.yMin;
    // The finger starts on the label of the call button and moves up by 80, which the page has to
    // take as a scroll and not as a press.
    drag(x, y, x, y - 80, 300, 10);
    advance(1000);
    EXPECT_FALSE(alert().has_value()) << "the drag did not press the button";
    const double afterButton = page.getContentPosition().y;
    // Scrolling down makes the content position negative. Half of the 80 dragged is enough to
    // pass, as the page need not follow the finger exactly.
    EXPECT_LT(afterButton, -40);

    const platform::Bounds frame = detail(kEvent)->pictureFrame()->frame()->contentBounds();
    // After the first drag the frame may reach up under the header, so the end point is kept at
    // 120 or lower. With a frame top of 60 the drag runs from 180 to 120, with one of 150 from 230
    // to 170.
    const double fy = std::max(frame.yMin, 100.0) + 20;
    drag(ctx.globals.W / 2, fy + 60, ctx.globals.W / 2, fy, 300, 10);
    advance(1000);
    EXPECT_LT(page.getContentPosition().y, afterButton - 30) << "a drag on the picture scrolls the page too";
}
