// The steps that wait, look and compare.

#include <algorithm>

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/shell/player.h"

namespace host {
namespace {

std::optional<double> Within(Step& step) {
    return step.Has("within") ? std::optional(step.Need<double>("within")) : std::nullopt;
}

/// The last record that agrees with the pattern's first key: most likely the one that was meant.
std::string NearMiss(const Journal& journal, const Json& pattern) {
    const std::vector<Json> alike = journal.Find({{pattern.begin().key(), pattern.front()}});
    return alike.empty() ? ""
                         : fmt::format("\n  the last one like it: {:.800}", Dump(alike.back()));
}

Json CheckedPattern(Json pattern) {
    if (pattern.is_object() && !pattern.empty()) return pattern;
    throw std::runtime_error(R"(a pattern is an object, such as {"toast": "*"})");
}

Action Wait(Step& step) {
    return [seconds = step.Value<double>()](Player& player) { player.Wait(seconds); };
}

/// From here on every frame is drawn, or again only those of screenshots: for what follows what
/// the cameras see, such as visibility. With "may_be_blank": false, no frame may be all of one
/// colour, as one is that has no scene behind it.
Action DrawAll(Step& step) {
    return [on = step.Value<bool>(), mayBeBlank = step.Get("may_be_blank", true)](Player& player) {
        player.session.DrawAll(on, mayBeBlank);
    };
}

/// A number of frames, or a range [first, last] from which each run of the step takes the next
/// number, round and round: a repeat then acts at a different moment each time.
Action RunFrames(Step& step) {
    const Json value = step.Value<Json>();
    const auto range = value.is_array() ? value.get<std::array<int, 2>>()
                                        : std::array{value.get<int>(), value.get<int>()};
    if (range[0] < 0 || range[1] < range[0]) throw std::runtime_error("that is no range of frames");
    return [range, runs = std::make_shared<int>(0)](Player& player) {
        const int frames = range[0] + (*runs)++ % (range[1] - range[0] + 1);
        for (int i = 0; i < frames; ++i) player.session.RunFrame();
    };
}

Action Expect(Step& step) {
    const auto value = step.Value<Json>();
    std::vector<Json> patterns;
    for (const Json& each : value.is_array() ? value : Json::array({value})) {
        patterns.push_back(CheckedPattern(each));
    }
    return [patterns, within = Within(step)](Player& player) {
        Journal& journal = player.phone.journal;
        std::size_t position = player.mark;
        for (const Json& pattern : patterns) {
            const Json* claimed = nullptr;
            if (player.WaitUntil(
                    [&] { return (claimed = journal.Claim(pattern, position)) != nullptr; },
                    within)) {
                player.lastMatch = *claimed;
                continue;
            }
            throw std::runtime_error(
                fmt::format("no record {} came{}", Dump(pattern), NearMiss(journal, pattern)));
        }
    };
}

Action ExpectNo(Step& step) {
    return [pattern = CheckedPattern(step.Value<Json>()),
            seconds = step.Get("for", 0.5)](Player& player) {
        player.Wait(seconds);
        std::size_t position = player.mark;
        if (const Json* record = player.phone.journal.Claim(pattern, position)) {
            throw std::runtime_error(fmt::format("there is one: {:.800}", Dump(*record)));
        }
    };
}

Action AllowError(Step& step) {
    return [text = step.Value<std::string>()](Player& player) {
        player.allowedErrors.push_back(text);
    };
}

std::string TextsOnScreen(const Player& player) {
    Json texts = Json::array();
    for (const Json& widget : player.session.Inspect("widgets")) {
        if (!Text(widget, "text").empty()) texts.push_back(widget["text"]);
    }
    return Dump(texts);
}

Action AwaitWidget(Step& step, Json widget, bool present) {
    return [=, within = Within(step)](Player& player) {
        if (player.WaitUntil([&] { return player.FindWidget(widget).is_null() != present; },
                             within))
            return;
        throw std::runtime_error(fmt::format("it is {} on the screen, which has the texts {:.800}",
                                             present ? "not" : "still", TextsOnScreen(player)));
    };
}

template <bool kPresent>
Action ExpectWidget(Step& step) {
    return AwaitWidget(step, step.Value<Json>(), kPresent);
}

template <bool kPresent>
Action ExpectText(Step& step) {
    Json widget = {{"text", step.Value<std::string>()}};
    if (step.Has("in")) widget["path"] = '*' + step.Need<std::string>("in") + '*';
    return AwaitWidget(step, widget, kPresent);
}

/// Waits until the host draws its page of that route on top, opaque at its foot (the foot of the
/// screen, or of a panel that stands clear of the scene's controls), with the "title" and the
/// "buttons" that the step names, if it names them, and saying the "lines" that it names, as
/// patterns, if it names them: what the page was opened with, as it is drawn.
Action ExpectHostPage(Step& step) {
    return [route = step.Value<std::string>(), title = step.Get<std::string>("title"),
            buttons = step.Get<std::vector<std::string>>("buttons"),
            lines = step.Get("lines", Json()), within = Within(step)](Player& player) {
        const HostLayer& layer = player.session.hostLayer;
        const auto drawn = [&] {
            const auto& view = layer.View();
            if (!view || !Matches(view->route, route) || (!title.empty() && view->title != title))
                return false;
            if (!lines.is_null() && !Matches(Json(view->lines), lines)) return false;
            const PageCanvas& canvas = layer.Canvas();
            const auto& sheet = layer.Sheet();
            const int row =
                sheet ? static_cast<int>(sheet->top + sheet->height) - 1 : canvas.Height() - 1;
            const int column =
                sheet ? static_cast<int>(sheet->left + sheet->width / 2) : canvas.Width() / 2;
            if (row < 0 || row >= canvas.Height() || column < 0 || column >= canvas.Width())
                return false;
            const std::size_t foot = static_cast<std::size_t>(row) * canvas.Width() + column;
            if (!layer.Shows() || canvas.Pixels()[foot * 4 + 3] != 255) return false;
            return std::all_of(buttons.begin(), buttons.end(),
                               [&](const std::string& button) { return layer.Find(button); });
        };
        if (player.WaitUntil(drawn, within)) return;
        const auto& view = layer.View();
        throw std::runtime_error(view ? fmt::format("the host draws {}, \"{}\", saying {}",
                                                    view->route, view->title,
                                                    Dump(Json(view->lines)))
                                      : "the host draws no page");
    };
}

Action ExpectNoHostPage(Step& step) {
    step.Value<Json>();
    return [within = Within(step)](Player& player) {
        if (player.WaitUntil([&] { return !player.session.hostLayer.View(); }, within)) return;
        throw std::runtime_error("the host still draws " + player.session.hostLayer.View()->route);
    };
}

/// Waits until a toast with such a text shows.
Action ExpectToast(Step& step) {
    return [pattern = step.Value<std::string>(), within = Within(step)](Player& player) {
        const auto shown = [&] {
            const auto toast = player.phone.toasts.Shown(player.phone.Time());
            return toast && Matches(*toast, pattern);
        };
        if (!player.WaitUntil(shown, within)) throw std::runtime_error("no such toast shows");
    };
}

/// Waits until exactly `count` nodes of the scenes match the pattern, such as
/// {"path": "*/HomeMatch/*", "active": true, "layer": "UI3D"}.
Action ExpectNodes(Step& step) {
    // With "inside", a node counts only if what it draws shows wholly within that rectangle of the
    // screen: [left, top, right, bottom] in fractions from its top left corner.
    std::optional<std::array<double, 4>> inside;
    if (step.Has("inside")) inside = step.Need<std::array<double, 4>>("inside");
    return [pattern = CheckedPattern(step.Value<Json>()), count = step.Get("count", 1),
            within = Within(step), inside](Player& player) {
        const auto shows = [&](const Json& node) {
            if (!inside) return true;
            const Json& screen = Member(node, "screen");
            if (!screen.is_array() || screen.size() != 4) return false;
            const auto& [left, top, right, bottom] = *inside;
            return screen[0] >= left && screen[1] >= top && screen[2] <= right &&
                   screen[3] <= bottom;
        };
        int found = 0;
        const auto counted = [&] {
            const Json nodes = player.session.Inspect("tree");
            found = static_cast<int>(std::ranges::count_if(
                nodes, [&](const Json& node) { return Matches(node, pattern) && shows(node); }));
            return found == count;
        };
        if (player.WaitUntil(counted, within)) return;
        // Those on that path, whatever else they are, show what differs.
        std::string near;
        int shown = 0;
        for (const Json& node : player.session.Inspect("tree")) {
            if (shown < 10 && Matches(node, Json{{"path", Member(pattern, "path")}})) {
                near += "\n  " + Dump(node);
                ++shown;
            }
        }
        throw std::runtime_error(fmt::format("{} nodes match, not {}{}", found, count, near));
    };
}

Action CountObjects(Step& step) {
    return [name = step.Value<std::string>()](Player& player) {
        player.objectCounts[name] = {{"objects", player.session.Inspect("objects")},
                                     {"resources", player.session.Inspect("resources")}};
    };
}

/// What has grown since the count: objects by type, GL objects, file descriptors, the heap by
/// more than `heapSlack` bytes and the resident memory by more than `residentSlack` if those are
/// given. A library that cannot tell its resident memory (under the address sanitizer) is not
/// held to it.
std::string Growth(const Json& before, const Json& now, const std::vector<std::string>& except,
                   std::optional<double> heapSlack, std::optional<double> residentSlack) {
    std::string grown;
    for (const auto& entry : now["objects"].items()) {
        const int was = before["objects"].value(entry.key(), 0);
        const auto excepts = [&](const std::string& type) { return Matches(entry.key(), type); };
        if (entry.value() <= was || std::ranges::any_of(except, excepts)) continue;
        grown += fmt::format("\n  {}: {}, was {}", entry.key(), Dump(entry.value()), was);
    }
    for (const char* kind : {"glObjects", "fileDescriptors"}) {
        const int was = before["resources"][kind], is = now["resources"][kind];
        if (is > was) grown += fmt::format("\n  {}: {}, was {}", kind, is, was);
    }
    const double heapGrowth = now["resources"]["heapBytes"].get<double>() -
                              before["resources"]["heapBytes"].get<double>();
    if (heapSlack && heapGrowth > *heapSlack) {
        grown += fmt::format("\n  the heap: {:.1f} MB more", heapGrowth / (1 << 20));
    }
    const Json& residentBefore = before["resources"].value("residentBytes", Json());
    const Json& residentNow = now["resources"].value("residentBytes", Json());
    if (residentSlack && residentBefore.is_number() && residentNow.is_number()) {
        const double residentGrowth = residentNow.get<double>() - residentBefore.get<double>();
        if (residentGrowth > *residentSlack) {
            grown +=
                fmt::format("\n  the resident memory: {:.1f} MB more", residentGrowth / (1 << 20));
        }
    }
    return grown;
}

Action ExpectObjects(Step& step) {
    std::optional<double> heapSlack, residentSlack;
    if (step.Has("heap_mb")) heapSlack = step.Need<double>("heap_mb") * (1 << 20);
    if (step.Has("resident_mb")) residentSlack = step.Need<double>("resident_mb") * (1 << 20);
    return [name = step.Value<std::string>(), except = step.Get<std::vector<std::string>>("except"),
            heapSlack, residentSlack, within = Within(step)](Player& player) {
        if (!player.objectCounts.contains(name)) throw std::runtime_error("there is no such count");
        const Json& before = player.objectCounts[name];
        std::string grown;
        const auto flat = [&] {
            grown = Growth(before,
                           {{"objects", player.session.Inspect("objects")},
                            {"resources", player.session.Inspect("resources")}},
                           except, heapSlack, residentSlack);
            return grown.empty();
        };
        if (!player.WaitUntil(flat, within))
            throw std::runtime_error("there are more objects:" + grown);
    };
}

/// {"expect_entities": {"<name>": count}} or {"expect_children": {"<path>": count}}: waits until
/// each of them has exactly that many, 0 for none.
template <const char* kTopic>
Action ExpectCounts(Step& step) {
    return [wanted = step.Value<Json>(), within = Within(step)](Player& player) {
        Json counts;
        const auto agree = [&] {
            counts = player.session.Inspect(kTopic);
            return std::ranges::all_of(wanted.items(), [&](const auto& each) {
                return counts.value(each.key(), 0) == each.value().template get<int>();
            });
        };
        if (player.WaitUntil(agree, within)) return;
        Json found = Json::object();
        for (const auto& each : wanted.items()) found[each.key()] = counts.value(each.key(), 0);
        throw std::runtime_error(
            fmt::format("the {} are {}, not {}", kTopic, Dump(found), Dump(wanted)));
    };
}

/// {"expect_motions": {"<entity>": ["<asset id>", ...]}}: waits until each named avatar plays
/// exactly those motions, in any order; [] for none.
Action ExpectMotions(Step& step) {
    return [wanted = step.Value<Json>(), within = Within(step)](Player& player) {
        Json motions;
        const auto sorted = [](Json ids) {
            if (!ids.is_array()) ids = Json::array();
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        const auto agree = [&] {
            motions = player.session.Inspect("motions");
            return std::ranges::all_of(wanted.items(), [&](const auto& each) {
                return sorted(Member(motions, each.key())) == sorted(each.value());
            });
        };
        if (player.WaitUntil(agree, within)) return;
        Json found = Json::object();
        for (const auto& each : wanted.items()) found[each.key()] = Member(motions, each.key());
        throw std::runtime_error(
            fmt::format("the motions are {}, not {}", Dump(found), Dump(wanted)));
    };
}

/// {"expect_apart": true}: no control on the screen covers another, so that a touch finds the one
/// that the user sees. Controls inside one another are not counted, nor those whose paths match one
/// of "except".
Action ExpectApart(Step& step) {
    step.Value<bool>();
    return [except = step.Get("except", Json::array())](Player& player) {
        std::vector<Json> controls;
        for (const Json& widget : player.session.Inspect("widgets")) {
            const bool excepted = std::ranges::any_of(
                except, [&](const Json& pattern) { return Matches(widget["path"], pattern); });
            if (Member(widget, "control") == true && !excepted) controls.push_back(widget);
        }
        const auto span = [](const Json& widget, const char* centre, const char* size) {
            const double middle = widget[centre].get<double>(),
                         half = widget[size].get<double>() / 2;
            return std::pair(middle - half, middle + half);
        };
        for (std::size_t one = 0; one < controls.size(); ++one) {
            for (std::size_t other = one + 1; other < controls.size(); ++other) {
                const Json &a = controls[one], &b = controls[other];
                const std::string pathA = a["path"], pathB = b["path"];
                if (pathB.starts_with(pathA + '/') || pathA.starts_with(pathB + '/')) continue;
                const auto [ax0, ax1] = span(a, "x", "width");
                const auto [bx0, bx1] = span(b, "x", "width");
                const auto [ay0, ay1] = span(a, "y", "height");
                const auto [by0, by1] = span(b, "y", "height");
                // A pixel's touch along a shared edge is no cover.
                if (std::min(ax1, bx1) - std::max(ax0, bx0) > 1 &&
                    std::min(ay1, by1) - std::max(ay0, by0) > 1) {
                    throw std::runtime_error(fmt::format("{} covers {}", Dump(b), Dump(a)));
                }
            }
        }
    };
}

/// {"expect_uncovered": "heads"}: waits until the inspection topic names something on the screen
/// and nothing that the library draws over the scene meets any of it: no control, text or picture
/// that is not wholly clear, other than those whose paths match one of "except". The topics are
/// "heads" (the avatars' heads), "gift_boxes" (the wrapped gifts, in the box slots and in the
/// rooms, with their faces) and "bounds" with "of": [name patterns] (what those elements or
/// entities show).
Action ExpectUncovered(Step& step) {
    const auto topic = step.Value<std::string>();
    if (topic != "heads" && topic != "gift_boxes" && topic != "bounds") {
        throw std::runtime_error(
            fmt::format("\"{}\" is not a topic of things on the screen", topic));
    }
    return [topic, except = step.Get("except", Json::array()), of = step.Get("of", Json::array()),
            within = Within(step)](Player& player) {
        const auto meet = [](const Json& a, const Json& b) {
            const auto overlap = [&](const char* centre, const char* size) {
                const double a0 = a[centre].get<double>() - a[size].get<double>() / 2,
                             a1 = a[centre].get<double>() + a[size].get<double>() / 2,
                             b0 = b[centre].get<double>() - b[size].get<double>() / 2,
                             b1 = b[centre].get<double>() + b[size].get<double>() / 2;
                return std::min(a1, b1) - std::max(a0, b0);
            };
            // A pixel's touch along an edge is no cover.
            return overlap("x", "width") > 1 && overlap("y", "height") > 1;
        };
        const auto draws = [](const Json& widget) {
            if (Member(widget, "control") == true) return true;
            if (const Json& text = Member(widget, "text"); text.is_string() && text != "") {
                return true;
            }
            const Json& color = Member(widget, "color");
            return color.is_string() && !color.get<std::string>().ends_with("00");
        };
        std::string fault;
        const auto clear = [&] {
            const Json found = player.session.Inspect(topic.c_str());
            std::vector<Json> shown;
            if (topic == "bounds") {
                // Fractions of the screen from its top left, as pixels the widgets' way.
                const Point size = player.session.ScreenSize();
                for (const auto& [name, bounds] : found.items()) {
                    const bool named = std::ranges::any_of(
                        of, [&](const Json& pattern) { return Matches(Json(name), pattern); });
                    if (!named || !bounds.contains("screen")) continue;
                    const Json& screen = bounds["screen"];
                    const double left = screen[0].get<double>() * size.x,
                                 top = screen[1].get<double>() * size.y,
                                 right = screen[2].get<double>() * size.x,
                                 bottom = screen[3].get<double>() * size.y;
                    shown.push_back({{"name", name},
                                     {"x", (left + right) / 2},
                                     {"y", (top + bottom) / 2},
                                     {"width", right - left},
                                     {"height", bottom - top}});
                }
            } else {
                // A box that shows nothing has no rectangle; a gift's box counts with its face.
                const auto take = [&](const Json& list) {
                    for (const Json& each : list) {
                        if (each.contains("width")) shown.push_back(each);
                        if (each.contains("pin")) shown.push_back(each["pin"]);
                    }
                };
                if (topic == "gift_boxes") {
                    take(found["boxes"]);
                    take(Member(found, "in_room"));
                } else {
                    take(found);
                }
            }
            if (shown.empty()) {
                fault = fmt::format("nothing of \"{}\" shows", topic);
                return false;
            }
            for (const Json& widget : player.session.Inspect("widgets")) {
                const bool excepted = std::ranges::any_of(
                    except, [&](const Json& pattern) { return Matches(widget["path"], pattern); });
                if (excepted || !draws(widget)) continue;
                for (const Json& each : shown) {
                    if (meet(widget, each)) {
                        fault = fmt::format("{} covers {}", Dump(widget), Dump(each));
                        return false;
                    }
                }
            }
            return true;
        };
        if (!player.WaitUntil(clear, within)) throw std::runtime_error(fault);
    };
}

/// {"expect_boxes_apart": count}: waits until that many wrapped gifts wait in the box slots, each
/// on the rooms' floor or against its edge, wholly on the screen inside its safe area, none
/// meeting another, and none meeting a control other than those whose paths match one of "except"
/// (the faces over the gifts, which stand on their boxes). So does every gift that stands wrapped
/// in a room, and the sender's face over each box once it shows, apart from meeting its own box.
Action ExpectBoxesApart(Step& step) {
    return [count = step.Value<int>(), except = step.Get("except", Json::array()),
            within = Within(step)](Player& player) {
        using Span = std::pair<double, double>;
        const auto spans = [](const Json& rect) {
            const double x = rect["x"].get<double>(), y = rect["y"].get<double>(),
                         halfWidth = rect["width"].get<double>() / 2,
                         halfHeight = rect["height"].get<double>() / 2;
            return std::pair(Span(x - halfWidth, x + halfWidth),
                             Span(y - halfHeight, y + halfHeight));
        };
        // A pixel's touch along a shared edge is no cover.
        const auto meet = [&](const Json& a, const Json& b) {
            const auto [ax, ay] = spans(a);
            const auto [bx, by] = spans(b);
            return std::min(ax.second, bx.second) - std::max(ax.first, bx.first) > 1 &&
                   std::min(ay.second, by.second) - std::max(ay.first, by.first) > 1;
        };
        std::string fault;
        Json found;
        const auto apart = [&] {
            found = player.session.Inspect("gift_boxes");
            const Json& boxes = found["boxes"];
            if (std::ssize(boxes) != count) {
                fault = fmt::format("{} boxes wait, not {}", boxes.size(), count);
                return false;
            }
            const auto [safeX, safeY] = spans(found["safe"]);
            std::vector<Json> controls;
            for (const Json& widget : player.session.Inspect("widgets")) {
                const bool excepted = std::ranges::any_of(
                    except, [&](const Json& pattern) { return Matches(widget["path"], pattern); });
                if (Member(widget, "control") == true && !excepted) controls.push_back(widget);
            }
            // Whole in the safe area and under no control: a box, a face, a gift in the room.
            const auto clear = [&](const Json& shown) {
                const auto [x, y] = spans(shown);
                if (x.first < safeX.first || x.second > safeX.second || y.first < safeY.first ||
                    y.second > safeY.second) {
                    fault =
                        fmt::format("{} leaves the safe area {}", Dump(shown), Dump(found["safe"]));
                    return false;
                }
                for (const Json& control : controls) {
                    if (meet(shown, control)) {
                        fault = fmt::format("{} lies under {}", Dump(shown), Dump(control));
                        return false;
                    }
                }
                return true;
            };
            // A gift, in a slot or in the room, that shows at all and shows clear.
            const auto shownClear = [&](const Json& gift) {
                if (!gift.contains("width")) {
                    fault = fmt::format("{} shows nothing", Dump(gift));
                    return false;
                }
                return clear(gift);
            };
            for (const Json& gift : Member(found, "in_room")) {
                if (!shownClear(gift) || (gift.contains("pin") && !clear(gift["pin"])))
                    return false;
            }
            for (std::size_t one = 0; one < boxes.size(); ++one) {
                const Json& box = boxes[one];
                if (box.contains("pin") && !clear(box["pin"])) return false;
                if (Member(box, "grounded") == false) {
                    fault = fmt::format("{} stands off the room's floor", Dump(box));
                    return false;
                }
                if (!shownClear(box)) return false;
                for (std::size_t other = one + 1; other < boxes.size(); ++other) {
                    if (meet(box, boxes[other])) {
                        fault = fmt::format("{} meets {}", Dump(box), Dump(boxes[other]));
                        return false;
                    }
                }
            }
            return true;
        };
        if (!player.WaitUntil(apart, within)) throw std::runtime_error(fault);
    };
}

/// {"expect_bounds": {"<object id>": {"min": [x, y, z], "max": [x, y, z]}}, "slack": 0.01}: waits
/// until what each element of a space, or other named entity, shows has that box, to within the
/// slack, in metres. With "inside": true the box only has to lie within the one given, and a
/// "screen": [left, top, right, bottom] in fractions of the screen bounds where it shows.
Action ExpectBounds(Step& step) {
    return [wanted = step.Value<Json>(), slack = step.Get("slack", 0.01),
            inside = step.Get("inside", false), within = Within(step)](Player& player) {
        Json bounds;
        // How far `at` lies outside `want` on one axis: below it for a lower edge, above it for
        // an upper one; or how far it is from it, unless only lying inside counts.
        const auto off = [&](double at, double want, bool lower) {
            if (!inside) return std::abs(at - want);
            return std::max(0.0, lower ? want - at : at - want);
        };
        const auto near = [&](const Json& found, const Json& box) {
            return std::ranges::all_of(box.items(), [&](const auto& corner) {
                const Json& at = Member(found, corner.key());
                const Json& want = corner.value();
                const bool screen = corner.key() == "screen";
                const std::size_t size = screen ? 4 : 3;
                if (!at.is_array() || at.size() != size || !want.is_array() ||
                    want.size() != size) {
                    return false;
                }
                for (std::size_t axis = 0; axis < size; ++axis) {
                    const bool lower = screen ? axis < 2 : corner.key() == "min";
                    if (off(at[axis].get<double>(), want[axis].get<double>(), lower) > slack)
                        return false;
                }
                return true;
            });
        };
        const auto agree = [&] {
            bounds = player.session.Inspect("bounds");
            return std::ranges::all_of(wanted.items(), [&](const auto& each) {
                return near(Member(bounds, each.key()), each.value());
            });
        };
        if (player.WaitUntil(agree, within)) return;
        Json found = Json::object();
        for (const auto& each : wanted.items()) found[each.key()] = Member(bounds, each.key());
        throw std::runtime_error(fmt::format("the bounds are {}, not {}{}", Dump(found),
                                             inside ? "within " : "", Dump(wanted)));
    };
}

/// {"expect_free_floor": true}: waits until every avatar that stands in a room of the scene meets
/// no furniture there, on the grid or as shown, nor stands behind a piece that hides its face, and
/// there is at least one.
Action ExpectFreeFloor(Step& step) {
    step.Value<bool>();
    return [within = Within(step)](Player& player) {
        Json footing;
        const auto free = [&] {
            footing = player.session.Inspect("footing");
            return !footing.empty() && std::ranges::all_of(footing.items(), [](const auto& each) {
                return each.value().empty();
            });
        };
        if (player.WaitUntil(free, within)) return;
        throw std::runtime_error(
            fmt::format("the avatars do not all stand on free floor: {}", Dump(footing)));
    };
}

/// {"expect_diy": pattern}: waits until the library's "diy" topic matches the pattern, as a
/// record does.
Action ExpectDiy(Step& step) {
    return [wanted = step.Value<Json>(), within = Within(step)](Player& player) {
        Json found;
        const auto agree = [&] {
            found = player.session.Inspect("diy");
            return Matches(found, wanted);
        };
        if (player.WaitUntil(agree, within)) return;
        throw std::runtime_error(
            fmt::format("the DIY props are {}, not {}", Dump(found), Dump(wanted)));
    };
}

constexpr char kEntities[] = "entities";
constexpr char kNodes[] = "nodes";

/// The live objects of a type, named with or without its namespace.
int AliveOf(const Json& counts, const std::string& type) {
    int alive = 0;
    for (const auto& [name, count] : counts.items()) {
        if (name == type || name.ends_with("::" + type)) alive += count.get<int>();
    }
    return alive;
}

/// {"Type": count}: waits until exactly so many objects of each type are alive.
Action ExpectAlive(Step& step) {
    return [wanted = step.Value<Json>(), within = Within(step)](Player& player) {
        if (!wanted.is_object()) throw std::runtime_error("that is no map of types to counts");
        std::string differ;
        const auto exact = [&] {
            const Json counts = player.session.Inspect("objects");
            differ.clear();
            for (const auto& [type, count] : wanted.items()) {
                const int alive = AliveOf(counts, type);
                if (alive != count)
                    differ += fmt::format("\n  {}: {}, not {}", type, alive, Dump(count));
            }
            return differ.empty();
        };
        if (!player.WaitUntil(exact, within))
            throw std::runtime_error("the objects differ:" + differ);
    };
}

/// Each key of the device's storage holds a value that matches, or, for null, is absent.
Action ExpectStored(Step& step) {
    const Json wanted = step.Value<Json>();
    if (!wanted.is_object()) throw std::runtime_error("that is no map of keys to values");
    return [wanted](Player& player) {
        const Json stored = player.session.Inspect("preferences");
        std::string differ;
        for (const auto& [key, value] : wanted.items()) {
            const Json got = stored.contains(key) ? stored[key] : Json();
            if (value.is_null() ? !got.is_null() : !Matches(got, value))
                differ += fmt::format("\n  {}: {}, not {}", key, Dump(got), Dump(value));
        }
        if (!differ.empty()) throw std::runtime_error("the stored values differ:" + differ);
    };
}

Action Screenshot(Step& step) {
    const auto name = step.Value<std::string>();
    if (name.empty() || name.find('/') != name.npos)
        throw std::runtime_error("that is no file name");
    return [name, mayBeBlank = step.Get("may_be_blank", false)](Player& player) {
        Picture picture = player.session.Screenshot(name);
        if (picture.Blank() && !mayBeBlank) {
            throw std::runtime_error("the picture is all of one colour");
        }
        player.pictures.insert_or_assign(name, std::move(picture));
    };
}

/// Two screenshots taken before differ in a rectangle by at least so much.
Action ExpectDiffer(Step& step) {
    const auto names = step.Value<std::array<std::string, 2>>();
    const auto area = step.Get("in", std::array<double, 4>{0, 0, 1, 1});
    const double least = step.Get("by", 2.0);
    return [=](Player& player) {
        const auto picture = [&](const std::string& name) -> const Picture& {
            const auto found = player.pictures.find(name);
            if (found == player.pictures.end()) throw std::runtime_error("no screenshot " + name);
            return found->second;
        };
        const double difference = picture(names[0]).Difference(picture(names[1]), area);
        if (difference < least) {
            throw std::runtime_error(fmt::format("{} and {} differ there by {:.2f}, not {} or more",
                                                 names[0], names[1], difference, least));
        }
    };
}

/// {"expect_alike": "name", "in": [left, top, right, bottom], "as": [...], "of": "other", "by": 6}:
/// in a screenshot taken before, the mean colour of one rectangle is within so much of the other's,
/// in each channel (0 to 255): a band of another colour across one of them fails it. With "of" the
/// other rectangle is that of another screenshot.
Action ExpectAlike(Step& step) {
    const auto name = step.Value<std::string>();
    const auto area = step.Get("in", std::array<double, 4>{0, 0, 1, 1});
    const auto other = step.Get("as", std::array<double, 4>{0, 0, 1, 1});
    const auto otherName = step.Get("of", name);
    const double most = step.Get("by", 6.0);
    return [=](Player& player) {
        const auto picture = [&](const std::string& wanted) -> const Picture& {
            const auto found = player.pictures.find(wanted);
            if (found == player.pictures.end()) throw std::runtime_error("no screenshot " + wanted);
            return found->second;
        };
        const auto one = picture(name).Mean(area), two = picture(otherName).Mean(other);
        for (std::size_t channel = 0; channel < one.size(); ++channel) {
            if (std::abs(one[channel] - two[channel]) <= most) continue;
            throw std::runtime_error(fmt::format(
                "{} shows ({:.0f}, {:.0f}, {:.0f}) in {} but {} ({:.0f}, {:.0f}, {:.0f}) in {}",
                name, one[0], one[1], one[2], Dump(Json(area)), otherName, two[0], two[1], two[2],
                Dump(Json(other))));
        }
    };
}

/// The field at a path of keys joined with dots, such as "result.head_path"; null if absent.
Json FieldAt(const Json& record, const std::string& path) {
    const Json* at = &record;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('.', begin), path.size());
        const std::string key = path.substr(begin, end - begin);
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
        begin = end + 1;
    }
    return *at;
}

/// The size and the alpha of a PNG, which may have more after its end. Throws std::runtime_error.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    explicit Png(const std::string& bytes) {
        png_image image{.version = PNG_IMAGE_VERSION};
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            throw std::runtime_error(std::string("it is no PNG: ") + image.message);
        }
        image.format = PNG_FORMAT_RGBA;
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        rgba.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
            throw std::runtime_error(std::string("it is a broken PNG: ") + image.message);
        }
    }

    int Alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }

    bool HasEdgesOfPartAlpha() const {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (Alpha(x, y) > 0 && Alpha(x, y) < 255) return true;
            }
        }
        return false;
    }
};

/// Throws unless whatever each cell of a `columns` by `rows` grid shows keeps `margin` pixels
/// off the cell's edges, so that no frame is cut or runs into the next.
void CheckCells(const Png& picture, int columns, int rows, int margin) {
    const int width = picture.width / columns, height = picture.height / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool edge =
                        x < margin || y < margin || x >= width - margin || y >= height - margin;
                    if (!edge || picture.Alpha(column * width + x, row * height + y) == 0) continue;
                    throw std::runtime_error(fmt::format(
                        "cell {}, {} shows something {} pixels or less from its edge, at {}, {}",
                        column, row, margin, x, y));
                }
            }
        }
    }
}

/// Checks the picture whose path, or upload address, a field of the last matched record holds, and
/// copies it to the output folder.
Action ExpectImage(Step& step) {
    using Size = std::array<int, 2>;
    const auto field = step.Value<std::string>();
    const auto size = step.Has("size") ? std::optional(step.Need<Size>("size")) : std::nullopt;
    const auto atMost =
        step.Has("at_most") ? std::optional(step.Need<Size>("at_most")) : std::nullopt;
    const bool transparent = step.Get("transparent_corners", true);
    const auto cells = step.Has("cells") ? std::optional(step.Need<Size>("cells")) : std::nullopt;
    const int cellMargin = step.Get("cell_margin", 0);
    if (cells && ((*cells)[0] < 1 || (*cells)[1] < 1)) {
        throw std::runtime_error("\"cells\" wants a column and a row count of 1 or more");
    }
    const bool smooth = step.Get("smooth_edges", false);
    const auto name = step.Get<std::string>("as");
    if (name.find('/') != name.npos) throw std::runtime_error("that is no file name");
    return [=](Player& player) {
        const Json value = FieldAt(player.lastMatch, field);
        if (!value.is_string()) {
            throw std::runtime_error(
                fmt::format("the last record that an expectation matched has "
                            "no path at \"{}\": {:.600}",
                            field, Dump(player.lastMatch)));
        }
        // A path of the device, or an address where the phone's web server keeps an upload.
        const std::string where = value.get<std::string>();
        const Path file =
            where.starts_with("http://") ? Path(where.substr(where.rfind('/') + 1)) : Path(where);
        std::string bytes;
        if (where.starts_with("http://")) {
            std::optional<std::string> kept = player.phone.Web().Uploaded(where);
            if (!kept) throw std::runtime_error("the web server keeps nothing at " + where);
            bytes = std::move(*kept);
        } else {
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                throw std::runtime_error("there is no picture at " + file.string());
            }
            bytes = ReadFile(file);
        }
        const Png picture(bytes);
        const Size got{picture.width, picture.height};
        if (size && got != *size) {
            throw std::runtime_error(
                fmt::format("it is {} x {}, not {} x {}", got[0], got[1], (*size)[0], (*size)[1]));
        }
        if (atMost && (got[0] > (*atMost)[0] || got[1] > (*atMost)[1])) {
            throw std::runtime_error(fmt::format("it is {} x {}, more than {} x {}", got[0], got[1],
                                                 (*atMost)[0], (*atMost)[1]));
        }
        const int right = picture.width - 1, top = picture.height - 1;
        for (const auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, top}, {right, top}}) {
            if (transparent && picture.Alpha(x, y) != 0) {
                throw std::runtime_error(fmt::format("its corner {}, {} is not transparent", x, y));
            }
        }
        if (cells) CheckCells(picture, (*cells)[0], (*cells)[1], cellMargin);
        if (smooth && !picture.HasEdgesOfPartAlpha()) {
            throw std::runtime_error("its edges are jagged: no pixel is partly transparent");
        }
        const Path copy =
            player.session.OutFolder() /
            (name.empty() ? file.filename().string() : name + file.extension().string());
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            throw std::runtime_error("cannot write " + copy.string());
        }
    };
}

}  // namespace

std::vector<StepType> CheckSteps() {
    using enum StepKind;
    return {
        {"wait", Observes, Wait},
        {"frames", Observes, RunFrames},
        {"draw_all", Prepares, DrawAll},
        {"expect", Observes, Expect},
        {"expect_no", Observes, ExpectNo},
        {"allow_error", Prepares, AllowError},
        {"expect_widget", Observes, ExpectWidget<true>},
        {"expect_no_widget", Observes, ExpectWidget<false>},
        {"expect_text", Observes, ExpectText<true>},
        {"expect_no_text", Observes, ExpectText<false>},
        {"expect_nodes", Observes, ExpectNodes},
        {"count_objects", Observes, CountObjects},
        {"expect_objects", Observes, ExpectObjects},
        {"expect_entities", Observes, ExpectCounts<kEntities>},
        {"expect_children", Observes, ExpectCounts<kNodes>},
        {"expect_alive", Observes, ExpectAlive},
        {"expect_motions", Observes, ExpectMotions},
        {"expect_bounds", Observes, ExpectBounds},
        {"expect_free_floor", Observes, ExpectFreeFloor},
        {"expect_diy", Observes, ExpectDiy},
        {"expect_apart", Observes, ExpectApart},
        {"expect_boxes_apart", Observes, ExpectBoxesApart},
        {"expect_uncovered", Observes, ExpectUncovered},
        {"expect_host_page", Observes, ExpectHostPage},
        {"expect_no_host_page", Observes, ExpectNoHostPage},
        {"expect_toast", Observes, ExpectToast},
        {"screenshot", Observes, Screenshot},
        {"expect_differ", Observes, ExpectDiffer},
        {"expect_alike", Observes, ExpectAlike},
        {"expect_image", Observes, ExpectImage},
        {"expect_stored", Observes, ExpectStored},
    };
}

}  // namespace host
