#include "river_data/river_route.h"

namespace {

bool IsName(std::string_view text)
{
    return !text.empty() && text.front() != ' ' && text.back() != ' ';
}

} // namespace

std::string_view RouteEndKindWord(TRouteEnd::TKind kind)
{
    switch (kind) {
    case TRouteEnd::TKind::Sea:
        return "sea";
    case TRouteEnd::TKind::Lake:
        return "lake";
    case TRouteEnd::TKind::Wetland:
        return "wetland";
    case TRouteEnd::TKind::River:
        return "river";
    }
    return "sea";
}

std::optional<TRouteEnd> ParseRouteEnd(std::string_view text)
{
    for (const TRouteEnd::TKind kind :
         {TRouteEnd::TKind::Sea, TRouteEnd::TKind::Lake, TRouteEnd::TKind::Wetland, TRouteEnd::TKind::River}) {
        const std::string_view word = RouteEndKindWord(kind);
        if (text.size() > word.size() + 1 && text.substr(0, word.size()) == word && text[word.size()] == ' ') {
            const std::string_view name = text.substr(word.size() + 1);
            if (!IsName(name))
                return std::nullopt;
            TRouteEnd end;
            end.Kind = kind;
            end.Name = std::string(name);
            return end;
        }
    }
    return std::nullopt;
}

std::optional<TRouteStretch> ParseBorder(std::string_view text)
{
    const std::size_t at = text.find(BorderSeparator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view first = text.substr(0, at);
    const std::string_view second = text.substr(at + BorderSeparator.size());
    if (!IsName(first) || !IsName(second) || first == second || second.find(BorderSeparator) != std::string_view::npos)
        return std::nullopt;
    TRouteStretch stretch;
    stretch.Country = std::string(first);
    stretch.Other = std::string(second);
    return stretch;
}
