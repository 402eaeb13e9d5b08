/*
 * Makes the atlas's numbered HTML pages from its catalogue and writes them with the explorer.
 * atlas_pages does the work in memory: it sorts the entries, cuts them into spans of one page
 * each, and joins header, navigation and thumbnails into text. write_atlas_pages reads the
 * directory, calls it, and then writes in an order in which links find their targets: the live
 * page, the explorer, the pages from last to first. Text from the catalogue is escaped where it
 * enters the HTML, while the helpers that return ready markup must not be escaped again.
 */
#include "gallery/atlas_pages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "gallery/atlas_explorer.h"
#include "gallery/live_page.h"
#include "gallery/replace_file.h"
#include "gallery/programs.h"

namespace gallery {
namespace {

// Thumbnails as a 4:3 monitor shows the screen: every picture, 320 × 200 or
// S·320 × S·240, is shown 320 × 240, sharp.
constexpr const char* kStyle =
    "body{margin:1em;background:#1c1c1c;color:#ddd;font:14px/1.4 sans-serif}"
    "h1{font-size:1.4em;margin:0 0 .2em}"
    "a{color:#8cf}"
    "nav{display:flex;flex-wrap:wrap;gap:.3em .7em;margin:.8em 0}"
    "nav span{color:#777}"
    "nav strong{color:#fff}"
    "main{display:flex;flex-wrap:wrap;gap:14px}"
    "figure{margin:0;width:320px}"
    "img{display:block;width:320px;height:240px;background:#000;"
    "image-rendering:crisp-edges;image-rendering:pixelated}"
    ".fault{box-sizing:border-box;width:320px;height:240px;padding:1em;border:2px solid #a44;color:#f99}"
    "figcaption{margin-top:.3em}"
    ".unfinished{color:#f96}"
    "figure.unfinished img{outline:2px dashed #f96;outline-offset:-2px}"
    "code{color:#fc8}"
    "details{margin:.8em 0}"
    "ol{columns:14em}";

// A file name as a relative URL: every byte but the unreserved ones %-encoded.
std::string url_of_file(std::string_view name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string url;
  // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for those above 127 too. A
  // space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two escapes. A slash is encoded
  // as well, so this takes a file name and not a path.
  for (const unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// A span of one seed is shown as that number alone.
std::string seed_span(long long first, long long last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "\u2013" + std::to_string(last);
}

// A scale of 2 gives 640 × 480; without a scale the files hold the plain 320 × 200 screen.
std::string picture_size(const AtlasInfo& info) {
  return info.scale ? std::to_string(320 * info.scale) + " \u00d7 " + std::to_string(240 * info.scale)
                    : std::string("320 \u00d7 200");
}

std::string poster_size_words(const PosterSize& size) {
  return std::to_string(size.width) + " \u00d7 " + std::to_string(size.height);
}

// The entries of one page. A seed's pictures may run over a page's end, so neighbouring pages can
// share a seed: with 3 pictures a seed and 4 a page, seed 1 ends the first page and begins the
// second. An empty atlas has one span with begin equal to end.
struct PageSpan {
  std::size_t begin, end;  // entries [begin, end)
  long long first_seed, last_seed;
};

// `text` goes in as markup, so it must be ready for HTML.
std::string page_link(std::size_t number, const PageSpan& span, const std::string& text) {
  return "<a href=\"" + page_name(number) + "\" title=\"seeds " + seed_span(span.first_seed, span.last_seed) +
         "\">" + text + "</a>";
}

// first · previous · 1 … 6 7 8 9 [10] 11 12 13 14 … 40 · next · last: pages near this one
// by number, the rest through first and last.
std::string navigation(std::size_t number, const std::vector<PageSpan>& spans) {
  constexpr std::size_t kNear = 4;
  const std::size_t count = spans.size();
  // spans[to - 1] is read only when the link is live. On page 1 "previous" passes 0 for `to`, and
  // on the last page "next" passes one too many; both become plain text without touching `spans`.
  const auto link_or_text = [&](bool live, std::size_t to, const std::string& text) {
    return live ? page_link(to, spans[to - 1], text) : "<span>" + text + "</span>";
  };
  std::string nav = "<nav>";
  nav += link_or_text(number > 1, 1, "\u00ab first");
  nav += link_or_text(number > 1, number - 1, "\u2039 previous");
  std::size_t shown = 0;
  for (std::size_t page = 1; page <= count; ++page) {
    // Written as sums because the numbers are unsigned: number - kNear would wrap round on pages 1
    // to 3. Page 10 is near 6 to 14.
    const bool near = page + kNear >= number && page <= number + kNear;
    if (page != 1 && page != count && !near) continue;
    // Dots appear only where pages were left out since the last one shown. On page 10 they stand
    // between 1 and 6; on page 6 the near pages begin at 2, so 1 and 2 follow each other without
    // dots.
    if (shown && page > shown + 1) nav += "<span>\u2026</span>";
    nav += page == number ? "<strong aria-current=\"page\">" + std::to_string(page) + "</strong>"
                          : page_link(page, spans[page - 1], std::to_string(page));
    shown = page;
  }
  nav += link_or_text(number < count, number + 1, "next \u203a");
  nav += link_or_text(number < count, count, "last \u00bb");
  return nav + "</nav>\n";
}

// How a picture's trial ended early ("not chaotic at iteration 4512"), or
// nothing when it ran all its iterations: such a picture is nearly empty.
std::string early_end(const AtlasInfo& info, const CatalogueEntry& entry) {
  // Without a known program there is no finished end to compare with, so nothing is marked as
  // early.
  const GalleryProgram* program = find_program(info.program);
  if (!program || entry.is_fault()) return {};
  // Parsed without exceptions: a line that is not JSON gives a value that is no object, and the
  // picture simply goes unmarked.
  const nlohmann::json line = nlohmann::json::parse(entry.line, nullptr, false);
  if (!line.is_object() || !line.contains("end") || !line["end"].is_string()) return {};
  std::string end = line["end"].get<std::string>();
  if (end == program->description->finished_end) return {};
  // The catalogue's names use underscores: not_chaotic is shown as "not chaotic".
  std::replace(end.begin(), end.end(), '_', ' ');
  const auto iteration = line.find("iteration");
  return iteration != line.end() && iteration->is_number() ? end + " at iteration " + iteration->dump() : end;
}

// A picture, or in its place the fault that ended the run before it; a
// picture that ended early is marked so.
std::string thumbnail(const AtlasInfo& info, const CatalogueEntry& entry) {
  // With one picture a seed the number would say nothing, so it is left out of the caption and the
  // alt text.
  const std::string picture = info.pictures > 1 ? ", picture " + std::to_string(entry.picture) : std::string();
  std::string shown;
  if (entry.is_fault()) {
    shown = "<div class=\"fault\">No picture " + std::to_string(entry.picture) + ": the run ended on a fault<br>" +
            html_escape(entry.fault) + (entry.place.empty() ? "" : " at " + html_escape(entry.place)) + ", trial " +
            std::to_string(entry.trial) + "</div>";
  } else {
    const std::string url = html_escape(url_of_file(entry.file));
    // explorer_view_link comes escaped already and goes in as it is, unlike the texts around it.
    shown = "<a href=\"" + explorer_view_link(entry.seed, entry.picture) + "\"><img src=\"" + url + "\" width=\"320\" height=\"240\" loading=\"lazy\" alt=\"" +
            html_escape(info.program + " seed " + std::to_string(entry.seed) + picture) + "\"></a>";
  }
  // Empty for a fault and for a full run; otherwise it sets both the frame and the line in the
  // caption. For the poster's link below, the directory is cut off before url_of_file and put back
  // after it, since that would turn the slash into %2F.
  const std::string early = early_end(info, entry);
  // A picture with a poster links it (the poster's path is one directory and a file name).
  const std::string poster =
      entry.poster.empty() || !info.poster_size
          ? std::string()
          : " \u00b7 <a class=\"poster\" href=\"" +
                html_escape(kPosterDir + ("/" + url_of_file(entry.poster.substr(poster_file_of("").size())))) +
                "\">poster " + html_escape(poster_size_words(*info.poster_size)) + "</a>";
  return std::string(early.empty() ? "<figure>" : "<figure class=\"unfinished\">") + shown + "\n<figcaption>seed " +
         std::to_string(entry.seed) + picture + " \u00b7 " + html_escape(entry.clock) + poster +
         (early.empty() ? "" : "<br><span class=\"unfinished\">ended early: " + html_escape(early) + "</span>") + "<br><code>" + html_escape(watch_command(info.program, entry.seed)) +
         "</code></figcaption></figure>\n";
}

// All pages by number with their seeds, for page 1.
std::string contents(const std::vector<PageSpan>& spans) {
  std::string list = "<details><summary>All " + std::to_string(spans.size()) + " pages</summary><ol>";
  for (std::size_t page = 1; page <= spans.size(); ++page)
    list += "<li>" + page_link(page, spans[page - 1], "seeds " + seed_span(spans[page - 1].first_seed,
                                                                           spans[page - 1].last_seed)) + "</li>";
  return list + "</ol></details>\n";
}

}  // namespace

// Both kinds of quote are replaced too, so the result fits in an attribute as well as in text. It
// must be applied once: a second pass would turn &lt; into &amp;lt;.
std::string html_escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Plain text, not HTML; thumbnail escapes it.
std::string watch_command(std::string_view program, long long seed) {
  return std::string(program) + " --seed " + std::to_string(seed);
}

// The first page is index.html and so the one a browser opens for the directory; page 2 is
// index-2.html. There is no index-1.html.
std::string page_name(std::size_t number) {
  return number == 1 ? "index.html" : "index-" + std::to_string(number) + ".html";
}

// `entries` is taken by value because it is sorted here; the caller's own order does not change.
std::vector<AtlasPage> atlas_pages(const AtlasInfo& info, std::vector<CatalogueEntry> entries,
                                   std::size_t per_page) {
  // A step of 0 would keep the loop below at its first entry for ever.
  if (per_page == 0) throw std::invalid_argument("atlas_pages: no pictures per page");
  std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
    return a.seed != b.seed ? a.seed < b.seed : a.picture < b.picture;
  });
  // After the sort, two entries for the same picture stand side by side, so comparing neighbours
  // finds them.
  for (std::size_t k = 1; k < entries.size(); ++k)
    if (entries[k].seed == entries[k - 1].seed && entries[k].picture == entries[k - 1].picture)
      throw std::runtime_error("the catalogue has seed " + std::to_string(entries[k].seed) + " picture " +
                               std::to_string(entries[k].picture) + " twice");

  std::vector<PageSpan> spans;
  // The spans.empty() test gives an atlas without entries its one page. 250 entries at 100 a page
  // give [0, 100), [100, 200) and [200, 250).
  for (std::size_t begin = 0; begin < entries.size() || spans.empty(); begin += per_page) {
    const std::size_t end = std::min(entries.size(), begin + per_page);
    // The empty page has no entries to take seeds from, so it carries the atlas's own range.
    spans.push_back(begin < end ? PageSpan{begin, end, entries[begin].seed, entries[end - 1].seed}
                                : PageSpan{0, 0, info.first_seed, info.last_seed});
  }

  const std::string program = html_escape(info.program);
  const std::string shard =
      info.shard ? ", shard " + std::to_string(info.shard->index) + "/" + std::to_string(info.shard->count) : "";
  const std::string atlas_seeds = seed_span(info.first_seed, info.last_seed);
  std::vector<AtlasPage> pages;
  for (std::size_t number = 1; number <= spans.size(); ++number) {
    const PageSpan& span = spans[number - 1];
    // An empty page says "none" here, although its span holds the atlas's seeds for the links'
    // titles.
    const std::string page_seeds = span.begin < span.end ? seed_span(span.first_seed, span.last_seed) : "none";
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        program + " atlas, seeds " + atlas_seeds + shard + " \u2014 page " + std::to_string(number) + " of " +
        std::to_string(spans.size()) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" + program +
        " atlas</h1>\n<p>Seeds " + atlas_seeds + shard + ", " + std::to_string(info.pictures) +
        (info.pictures == 1 ? " picture" : " pictures") + " each, " + picture_size(info) +
        (info.poster_size ? ", and a poster of " + poster_size_words(*info.poster_size) + " of each first picture"
                          : std::string()) +
        ". Page " +
        std::to_string(number) + " of " + std::to_string(spans.size()) + ": seeds " + page_seeds +
        ". Each picture opens its own view; the command under it shows the run in the window. "
        "<a href=\"explore.html\">Explore</a> every picture: filter, sort, jump to a seed.</p>\n";
    // Made once and used both above and below the pictures.
    const std::string nav = navigation(number, spans);
    html += nav;
    // The full list of pages is put on the first page alone, and only when there are several; the
    // others reach it through "first".
    if (number == 1 && spans.size() > 1) html += contents(spans);
    html += "<main>\n";
    for (std::size_t k = span.begin; k < span.end; ++k) html += thumbnail(info, entries[k]);
    html += "</main>\n" + nav + "</body>\n</html>\n";
    pages.push_back({page_name(number), std::move(html)});
  }
  return pages;
}

bool write_atlas_pages(const std::filesystem::path& dir) {
  const AtlasInfo info = read_atlas_info(dir);
  std::vector<CatalogueEntry> entries = read_catalogue(dir);
  // Works on a copy of `entries` and comes before the first write, so a catalogue with a picture
  // twice throws while the old pages are still whole.
  const std::vector<AtlasPage> pages = atlas_pages(info, entries);
  // In the pages' order (atlas_pages has checked that no picture comes twice).
  std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
    return a.seed != b.seed ? a.seed < b.seed : a.picture < b.picture;
  });
  // Comes before the explorer, which needs to know whether there is a live page to link to.
  const bool live = place_live_page(dir);
  // Written before the pages, since each thumbnail links into explore.html.
  write_explorer(dir, info, entries, live, live ? "" : live_page_advice());
  // index.html last, so that every page it links is there.
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) replace_file(dir / page->name, page->html);

  // At most nine digits, so that stoull below cannot overflow.
  static const std::regex kPageName("index-([0-9]{1,9})\\.html");
  remove_stale_files(dir, [&](const std::string& name) {
    std::smatch match;
    // With 3 pages, index-4.html goes and index-3.html stays. Turning the number back into a name
    // keeps files that page_name would not have made, such as index-007.html.
    return std::regex_match(name, match, kPageName) && std::stoull(match[1]) > pages.size() &&
           page_name(std::stoull(match[1])) == name;
  });
  return live;
}

}  // namespace gallery
