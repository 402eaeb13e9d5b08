// The atlas's pages: paging, the links between pages, thumbnails and their
// captions, escaping, and the files written.
#include "gallery/atlas_pages.h"

#include <algorithm>
#include <random>
#include <regex>
#include <set>

#include "gallery/temporary_files.h"
#include "gallery/test/atlas_fixture.h"

namespace gallery::testing {
namespace {

// Builds a catalogue in memory, by ascending seed and then picture, so a test can call atlas_pages
// without touching the disk. Tests below rely on that order when they compare entries[k] with the
// k-th thumbnail.
std::vector<CatalogueEntry> entries_for(const AtlasInfo& a) {
  std::vector<CatalogueEntry> entries;
  // Both ends of the range count: seeds 0 to 5 give six seeds.
  for (long long seed = a.first_seed; seed <= a.last_seed; ++seed)
    for (long long picture = 1; picture <= a.pictures; ++picture)
      entries.push_back({seed, picture, "00:00:00.00", picture_file(a.program, seed, picture),
                         catalogue_line(a.program, seed, picture)});
  return entries;
}

// Returns the first capture group of each match, not the whole match. A pattern therefore needs a
// group even when it is fixed text, which is why callers write "(<nav>)".
std::vector<std::string> all_matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  // The iterators keep a pointer to the regex, so it must be a named object that outlives the
  // loop, not a temporary.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// The picture files a page shows, in order.
std::vector<std::string> thumbnails(const std::string& html) { return all_matches(html, "<img src=\"([^\"]*)\""); }

// The pages a page's navigation links, with their texts, e.g. "index-2.html next ›".
std::vector<std::string> page_links(const std::string& html) {
  // Takes the text of the first <nav> alone. The same navigation appears twice on a page, and
  // reading both would list each link twice.
  const std::string nav = html.substr(html.find("<nav>"), html.find("</nav>") - html.find("<nav>"));
  std::vector<std::string> links;
  // Group 1 is the target and group 2 the text; "[^>]*" skips further attributes such as title.
  // Words in <span> and the current page in <strong> do not match, so they are missing from the
  // result.
  const std::regex re("<a href=\"([^\"]*)\"[^>]*>([^<]*)</a>");
  for (auto it = std::sregex_iterator(nav.begin(), nav.end(), re); it != std::sregex_iterator(); ++it)
    links.push_back((*it)[1].str() + " " + (*it)[2].str());
  return links;
}

TEST(AtlasPages, PagingAtTheBoundaries) {
  struct Case {
    long long seeds;
    std::size_t per_page;
    std::vector<std::size_t> sizes;  // thumbnails on each page
  };
  // The sizes are spelled out as 200, so another value of kPicturesPerPage makes the 201 and 400
  // rows fail. The last row sets its own page size: seeds 100-106 by threes give 100-102, 103-105
  // and 106.
  const Case cases[] = {
      {200, kPicturesPerPage, {200}},          // exactly one page
      {201, kPicturesPerPage, {200, 1}},       // one more than a page
      {400, kPicturesPerPage, {200, 200}},     // exactly two
      {1, kPicturesPerPage, {1}},
      {7, 3, {3, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seeds) + " seeds, " + std::to_string(c.per_page) + " a page");
    // Starting at 100 keeps seed numbers apart from positions on the page. The last seed is
    // inclusive, hence the -1.
    const AtlasInfo a = atlas_info("vortell", 100, 100 + c.seeds - 1);
    const auto pages = atlas_pages(a, entries_for(a), c.per_page);
    // This must stop the case on a mismatch, because the loop below indexes c.sizes with the page
    // number.
    ASSERT_EQ(pages.size(), c.sizes.size());
    // Runs on across the pages instead of restarting on each, so a picture skipped or repeated at
    // a page break shows up as a wrong file name.
    long long seed = 100;
    for (std::size_t k = 0; k < pages.size(); ++k) {
      EXPECT_EQ(pages[k].name, k == 0 ? "index.html" : "index-" + std::to_string(k + 1) + ".html");
      const auto shown = thumbnails(pages[k].html);
      ASSERT_EQ(shown.size(), c.sizes[k]);
      for (const auto& file : shown) EXPECT_EQ(file, picture_file("vortell", seed++, 1));
    }
  }
}

TEST(AtlasPages, AnEmptyCatalogueStillHasAPage) {
  // The atlas is declared with seeds 0-9 but has no entries. The page must say "seeds none", so
  // the stated range comes from the catalogue and not from the declared one.
  const auto pages = atlas_pages(atlas_info("vortell", 0, 9), {});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].name, "index.html");
  EXPECT_TRUE(thumbnails(pages[0].html).empty());
  EXPECT_NE(pages[0].html.find("seeds none"), std::string::npos);
}

TEST(AtlasPages, LinksBetweenPages) {
  const AtlasInfo a = atlas_info("vortell", 0, 5);
  // Six seeds by twos make three pages: seeds 0-1, 2-3 and 4-5.
  const auto pages = atlas_pages(a, entries_for(a), 2);
  ASSERT_EQ(pages.size(), 3u);
  using V = std::vector<std::string>;
  // The page's own number is not a link, so "1" is missing here, and so are first and previous.
  EXPECT_EQ(page_links(pages[0].html), (V{"index-2.html 2", "index-3.html 3", "index-2.html next \u203a",
                                          "index-3.html last \u00bb"}));
  // From page 2, first and previous both lead to index.html, and both are still written.
  EXPECT_EQ(page_links(pages[1].html),
            (V{"index.html \u00ab first", "index.html \u2039 previous", "index.html 1", "index-3.html 3",
               "index-3.html next \u203a", "index-3.html last \u00bb"}));
  EXPECT_EQ(page_links(pages[2].html), (V{"index.html \u00ab first", "index-2.html \u2039 previous",
                                          "index.html 1", "index-2.html 2"}));
  // Where there is nowhere to go, the words stay as plain text; the page itself is marked.
  EXPECT_NE(pages[0].html.find("<span>\u00ab first</span><span>\u2039 previous</span>"), std::string::npos);
  EXPECT_NE(pages[2].html.find("<span>next \u203a</span><span>last \u00bb</span>"), std::string::npos);
  EXPECT_NE(pages[1].html.find("<strong aria-current=\"page\">2</strong>"), std::string::npos);
  // Each link tells the seeds of its page.
  EXPECT_NE(pages[0].html.find("<a href=\"index-3.html\" title=\"seeds 4\u20135\">3</a>"), std::string::npos);
  // The navigation stands above and below the thumbnails.
  EXPECT_EQ(all_matches(pages[1].html, "(<nav>)").size(), 2u);
}

TEST(AtlasPages, ManyPagesShowTheNearOnesByNumberAndAllOnPageOne) {
  const AtlasInfo a = atlas_info("vortell", 0, 39);
  const auto pages = atlas_pages(a, entries_for(a), 2);
  ASSERT_EQ(pages.size(), 20u);
  // Cuts page 10 off at the end of its first navigation, so the numbers are not counted again from
  // the one below the thumbnails.
  const std::string nav10 = pages[9].html.substr(0, pages[9].html.find("</nav>"));
  // Accepts <strong> as well as links, since page 10 itself stands among the numbers in bold.
  // Asking for digits leaves out "next" and "last".
  const auto numbers = all_matches(nav10, ">([0-9]+)</(?:a|strong)>");
  // Four neighbours on each side of page 10, 6 to 14, plus the first and last page. The gaps 2-5
  // and 15-19 account for the two ellipses.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "6", "7", "8", "9", "10", "11", "12", "13", "14", "20"}));
  EXPECT_EQ(all_matches(nav10, "(\u2026)").size(), 2u);

  // Page 1 lists every page with its seeds; every page linked from any page exists.
  EXPECT_NE(pages[0].html.find("<li><a href=\"index-20.html\" title=\"seeds 38\u201339\">seeds 38\u201339</a></li>"),
            std::string::npos);
  EXPECT_EQ(pages[1].html.find("<details>"), std::string::npos);
  std::set<std::string> names;
  // The names are gathered before any link is checked, because pages also link forward to later
  // ones.
  for (const auto& page : pages) names.insert(page.name);
  for (const auto& page : pages)
    for (const auto& target : all_matches(page.html, "href=\"(index[^\"]*)\"")) EXPECT_TRUE(names.count(target)) << target;
}

TEST(AtlasPages, OrderedBySeedThenPictureWhateverTheCatalogueOrder) {
  const AtlasInfo a = atlas_info("miranth", 10, 14, 3);
  auto entries = entries_for(a);
  const auto expected = thumbnails(atlas_pages(a, entries)[0].html);
  // Five seeds of three pictures fit on one page, so page [0] holds the whole atlas.
  ASSERT_EQ(expected.size(), 15u);
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(expected[k], entries[k].file);
  // The engine's fixed seed keeps the shuffle repeatable, but the check holds for any permutation.
  std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
  EXPECT_EQ(thumbnails(atlas_pages(a, entries)[0].html), expected);

  // A second entry with the same seed and picture is refused rather than shown twice or dropped.
  entries.push_back(entries[3]);
  EXPECT_THROW(atlas_pages(a, entries), std::runtime_error);
}

TEST(AtlasPages, ThumbnailOpensItsViewWithSeedClockAndTheCommandThatWatchesIt) {
  struct Case {
    std::string program;
    long long seed, pictures;
    std::string caption;
  };
  // The caption gives the picture's number when a seed has several pictures, as in the second row.
  // The command names just the seed in both.
  const Case cases[] = {
      {"vortell", 42, 1, "seed 42 \u00b7 00:12:34.56<br><code>vortell --seed 42</code>"},
      {"miranth", 7, 2, "seed 7, picture 2 \u00b7 00:12:34.56<br><code>miranth --seed 7</code>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(watch_command(c.program, c.seed), c.program + " --seed " + std::to_string(c.seed));
    const AtlasInfo a = atlas_info(c.program, c.seed, c.seed, c.pictures);
    const std::string file = picture_file(c.program, c.seed, c.pictures);
    // Here pictures is both the count for each seed and the number of the one entry given. The
    // page's text is copied out: a reference into the temporary vector would dangle after this
    // statement.
    const auto html = atlas_pages(a, {{c.seed, c.pictures, "00:12:34.56", file, ""}})[0].html;
    // The thumbnail opens the picture's own view in the explorer.
    EXPECT_NE(html.find("<a href=\"explore.html#seed=" + std::to_string(c.seed) + "&amp;picture=" +
                        std::to_string(c.pictures) + "\"><img src=\"" + file +
                        "\" width=\"320\" height=\"240\" loading=\"lazy\""),
              std::string::npos);
    EXPECT_NE(html.find("<figcaption>" + c.caption + "</figcaption>"), std::string::npos);
  }
}

TEST(AtlasPages, SharpAt43AndSelfContained) {
  // With 2 as the last argument the page speaks of pictures of 640 × 480, while the thumbnails
  // keep their 320 by 240 box.
  const AtlasInfo a = atlas_info("vortell", 0, 3, 1, std::nullopt, 2);
  const auto html = atlas_pages(a, entries_for(a))[0].html;
  EXPECT_NE(html.find("image-rendering:pixelated"), std::string::npos);
  EXPECT_NE(html.find("width:320px;height:240px"), std::string::npos);
  EXPECT_NE(html.find("640 \u00d7 480"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // Nothing from elsewhere, and nothing to run.
  for (const char* outside : {"http:", "https:", "//", "<script", "<link", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST(AtlasPages, EveryTextIsEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
      {"&amp;", "&amp;amp;"},
      {"", ""},
  };
  // "&amp;" becomes "&amp;amp;": an ampersand is escaped even when it already begins an entity, so
  // a text must pass through here exactly once.
  for (const auto& [text, escaped] : cases) EXPECT_EQ(html_escape(text), escaped);

  // Markup is put in the program name, the clock and the file name, which reach the page by
  // different ways.
  const AtlasInfo a = atlas_info("<b>vortell</b>", 3, 3);
  const auto html =
      atlas_pages(a, {{3, 1, "<i>12:00</i>", "it's a \"<pic>\" & more #1.png", ""}})[0].html;
  // This and the next check work because the page's own markup has no bare <b> or <i>; adding one
  // to the layout would fail them.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_EQ(html.find("<pic>"), std::string::npos);
  EXPECT_NE(html.find("<title>&lt;b&gt;vortell&lt;/b&gt; atlas"), std::string::npos);
  EXPECT_NE(html.find("<code>&lt;b&gt;vortell&lt;/b&gt; --seed 3</code>"), std::string::npos);
  EXPECT_NE(html.find("&lt;i&gt;12:00&lt;/i&gt;"), std::string::npos);
  // A file name becomes a relative URL of its own bytes.
  EXPECT_NE(html.find("src=\"it%27s%20a%20%22%3Cpic%3E%22%20%26%20more%20%231.png\""), std::string::npos);
}

TEST(AtlasPages, AFaultStandsInPlaceOfThePictureItEnded) {
  const AtlasInfo a = atlas_info("miranth", 8, 8, 3);
  // A fault entry has an empty file name and fills in fault, place and trial instead.
  CatalogueEntry fault{8, 2, "00:00:00.08", "", ""};
  fault.fault = "Overflow <x>";
  fault.place = "plot_point";
  fault.trial = 17;
  const auto html = atlas_pages(a, {{8, 1, "00:00:00.08", picture_file("miranth", 8, 1), ""}, fault})[0].html;
  EXPECT_EQ(thumbnails(html), std::vector<std::string>{picture_file("miranth", 8, 1)});
  // The fault's box has neither image nor link, but the caption keeps the seed, clock and command
  // of a normal picture.
  EXPECT_NE(html.find("<figure><div class=\"fault\">No picture 2: the run ended on a fault<br>Overflow &lt;x&gt; at "
                      "plot_point, trial 17</div>\n<figcaption>seed 8, picture 2 \u00b7 00:00:00.08<br><code>miranth "
                      "--seed 8</code></figcaption></figure>"),
            std::string::npos);
}

TEST(AtlasPages, APictureThatEndedEarlyIsMarkedAndAFinishedOneIsNot) {
  struct Case {
    std::string program, line, mark;  // mark: empty for a finished picture
  };
  // Which ending counts as finished depends on the program: "limit" for vortell, "complete" for
  // miranth. Other endings are shown with underscores as spaces, so "not_chaotic" reads "not
  // chaotic".
  const Case cases[] = {
      {"vortell", R"({"end": "limit", "iteration": 61001})", ""},
      {"vortell", R"({"end": "not_chaotic", "iteration": 1844})", "not chaotic at iteration 1844"},
      {"miranth", R"({"end": "complete", "iteration": 80000})", ""},
      {"miranth", R"({"end": "given_up", "iteration": 4000})", "given up at iteration 4000"},
      // vortell's finished ending is another program's early one.
      {"vortell", R"({"end": "complete", "iteration": 80000})", "complete at iteration 80000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.line);
    const AtlasInfo a = atlas_info(c.program, 3, 3, 1);
    // The ending is taken from the JSON of the entry's line. An empty line, as other tests pass,
    // gives no mark.
    const auto html = atlas_pages(a, {{3, 1, "00:00:00.03", picture_file(c.program, 3, 1), c.line}})[0].html;
    // Left without its closing bracket, the search finds the figure with or without a class. The
    // lengths 8 and 27 below are those of the two complete tags.
    const std::size_t figure = html.find("<figure");
    ASSERT_NE(figure, std::string::npos);
    if (c.mark.empty()) {
      EXPECT_EQ(html.compare(figure, 8, "<figure>"), 0);
      EXPECT_EQ(html.find("ended early"), std::string::npos);
    } else {
      EXPECT_EQ(html.compare(figure, 27, "<figure class=\"unfinished\">"), 0);
      EXPECT_NE(html.find("<br><span class=\"unfinished\">ended early: " + c.mark + "</span><br><code>"), std::string::npos);
    }
  }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that write files need a
// fixture with a name of its own.
class AtlasIndexFiles : public AtlasTest {};

TEST_F(AtlasIndexFiles, WritesEveryPageTheSameEachTimeAndRemovesStaleOnes) {
  // 451 pictures make pages of 200, 200 and 51, so index-4.html is the first name past the end.
  const AtlasInfo a = atlas_info("vortell", 0, 450);
  const auto atlas = make_atlas("atlas", a);
  // Nothing stands between index-3.html and this file, so a clean-up that stopped at the first
  // missing number would leave it behind.
  write_file(atlas / "index-9.html", "left from a larger atlas");
  write_file(atlas / "index-notes.html", "not a page");
  write_atlas_pages(atlas);

  const auto expected = atlas_pages(a, read_catalogue(atlas));
  ASSERT_EQ(expected.size(), 3u);
  for (const auto& page : expected) EXPECT_EQ(read_file(atlas / page.name), page.html) << page.name;
  EXPECT_FALSE(std::filesystem::exists(atlas / "index-4.html"));
  EXPECT_FALSE(std::filesystem::exists(atlas / "index-9.html"));
  EXPECT_TRUE(std::filesystem::exists(atlas / "index-notes.html"));
  for (const auto& name : names_in(atlas)) EXPECT_NE(name[0], '.') << "temporary file left: " << name;

  const std::string first = read_file(atlas / "index.html");
  write_atlas_pages(atlas);
  EXPECT_EQ(read_file(atlas / "index.html"), first);
}

TEST_F(AtlasIndexFiles, FailuresNameTheFileAndTheReason) {
  const auto atlas = make_atlas("atlas", atlas_info("vortell", 0, 3));
  // Writes the pages, looks for the words in the error, then checks that no index.html appeared.
  // ADD_FAILURE does not leave the function, so that last check runs even after an unexpected
  // success.
  const auto fails_with = [&](const std::string& words) {
    try {
      write_atlas_pages(atlas);
      ADD_FAILURE() << "no failure, expected: " << words;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(atlas / "index.html"));
  };
  const std::string catalogue = read_file(atlas / "catalogue.jsonl");

  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": 4, \"clock\": \"x\", \"picture\": 1,\n");
  fails_with("catalogue.jsonl line 5 is not JSON");
  // What the parser last read is echoed as input is: cut, and escaped.
  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": \"\x1b[2J\n");
  fails_with("catalogue.jsonl line 5 is not JSON (parse error at line 1, column 11: syntax error while parsing value - "
             "invalid string: control character U+001B (ESC) must be escaped to \\\\u001B; last read: '\"<U+001B>'");
  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": \"" + std::string(5000, 'x') + "\n");
  // The long text is cut to its first 40 characters, the quote and 39 x, then an ellipsis in UTF-8
  // and the last 20.
  fails_with("; last read: '\"" + std::string(39, 'x') + "\xE2\x80\xA6" + std::string(20, 'x') + "')");
  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": 4, \"clock\": \"x\", \"picture\": 1, \"file\": \"../x.png\"}\n");
  fails_with("line 5: \"file\" must be a file name in the atlas directory");
  // A null file marks a fault line, which must then name its fault; a trial number alone is not
  // enough.
  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": 4, \"clock\": \"x\", \"picture\": 1, \"file\": null, \"trial\": 3}\n");
  fails_with("line 5: \"fault\" must be a text");
  write_file(atlas / "catalogue.jsonl", catalogue + "{\"seed\": -4, \"clock\": \"x\", \"picture\": 1, \"file\": \"x.png\"}\n");
  fails_with("line 5: \"seed\" must be a whole number of at least 0");
  std::filesystem::remove(atlas / "catalogue.jsonl");
  fails_with("cannot read " + (atlas / "catalogue.jsonl").string());

  // Puts the sound catalogue back, so that atlas.json is the one thing wrong in the cases that
  // follow.
  write_file(atlas / "catalogue.jsonl", catalogue);
  write_file(atlas / "atlas.json", "{\"program\": \"vortell\", \"pictures\": 1, \"scale\": null, \"seeds\": \"9-3\"}");
  fails_with("\"seeds\" must be a range A-B");
  // K counts from 0, so with N = 3 the valid shards are 0/3, 1/3 and 2/3.
  write_file(atlas / "atlas.json", "{\"program\": \"vortell\", \"pictures\": 1, \"scale\": null, \"seeds\": \"0-3\", \"shard\": \"3/3\"}");
  fails_with("\"shard\" must be K/N with K below N");
  // Limits an atlas's own command line has: no join loops over a billion shards
  // or sizes the pictures of 2^48 a seed.
  write_file(atlas / "atlas.json", "{\"program\": \"vortell\", \"pictures\": 1, \"scale\": null, \"seeds\": \"0-3\", \"shard\": \"3/999999999\"}");
  // K = 3 is below N here, so it is the upper limit on N that refuses this one.
  fails_with("\"shard\" must be K/N with K below N <= 65536");
  write_file(atlas / "atlas.json", "{\"program\": \"vortell\", \"pictures\": 281474976710656, \"scale\": null, \"seeds\": \"0-3\"}");
  fails_with("\"pictures\" must be at most 9999");
}

TEST_F(AtlasIndexFiles, AnUnwritablePageFailsAndLeavesTheOldOne) {
  const auto atlas = make_atlas("atlas", atlas_info("vortell", 0, 3));
  write_file(atlas / "index.html", "old");
  // A directory already holding the temporary's name makes the write fail before index.html is
  // touched. This depends on temporary_beside giving the same name that write_atlas_pages uses.
  std::filesystem::create_directory(temporary_beside(atlas / "index.html"));  // the temporary cannot be made
  EXPECT_THROW(write_atlas_pages(atlas), std::runtime_error);
  EXPECT_EQ(read_file(atlas / "index.html"), "old");
}

}  // namespace
}  // namespace gallery::testing
