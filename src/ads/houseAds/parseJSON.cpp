/*
 * Turns the text of the house-ads feed into a title, an id and the list of games. Text that does
 * not parse and a root that is no object both end in an exception.
 */
#include "ads/houseAds/parseJSON.h"

#include <stdexcept>

#include "platform/services/Json.h"

namespace houseAds {

parseJSON parseJSON::FromJson(const std::string& text) {
    std::string error;
    std::optional<Json> json = ParseJson(text, &error);
    if (!json) throw std::runtime_error("the house-ads feed is no JSON: " + error);
    if (!json->is_object()) throw std::runtime_error("the house-ads feed is not a JSON object");
    parseJSON feed;
    feed.title = JsonString(*json, "title");
    feed.id = JsonString(*json, "id");
    // A null from JsonArray leaves `games` empty, so the feed still loads.
    if (const Json* games = JsonArray(*json, "games")) {
        for (const Json& g : *games) {
            feed.games.push_back(gameData{JsonString(g, "gameName"), JsonString(g, "gameURL"),
                                          JsonString(g, "gameImageURL")});
        }
    }
    return feed;
}

}  // namespace houseAds
