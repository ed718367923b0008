#pragma once

// The home screen's search field and its hand-over to the side menu's search, with the per-frame
// routine `ecouteursearchfield` that keeps both search fields in place while the stage slides.

#include <memory>
#include <optional>

#include "app/AppContext.h"
#include "app/ports/HomePort.h"
#include "platform/core/Life.h"
#include "platform/native/NativeView.h"

namespace screens::home {

class SearchFieldKeeper : public app::HomePort {
  public:
    explicit SearchFieldKeeper(app::AppContext& ctx) : ctx_(ctx) {}
    SearchFieldKeeper(const SearchFieldKeeper&) = delete;
    SearchFieldKeeper& operator=(const SearchFieldKeeper&) = delete;

    // The home field (`searchfieldaccueil`), off screen until the routine places it.
    std::shared_ptr<platform::TextField> createField();
    const std::shared_ptr<platform::TextField>& field() const { return searchfieldaccueil_; }
    // Moves it out of view (x and y -1000): the screen's hide and the screens shown over it.
    void hideSearchField() override;

    // Takes the home field away (the screen's view is destroyed).
    void removeField();

    // Starts and stops `ecouteursearchfield`; starting twice runs it once a frame all the same.
    void install();
    void remove();
    void installEcouteursearchfield() override { install(); }
    void removeEcouteursearchfield() override { remove(); }
    bool installed() const { return listener_ != 0; }

    // One frame of `ecouteursearchfield`; whether it would leave both fields as they are.
    void ecouteursearchfield();
    bool fieldsInPlace() const;

    // The user tapped into the home field: the side menu's search takes the screen and the typing.
    void handOver();

    // Where the fields sit: their left edge, and the height of their vertical centre.
    static constexpr double kFieldX = 40;
    double fieldY() const;

  private:
    // Where the routine puts the home field: x and y, x alone, or nothing (left where it is).
    struct Place {
        std::optional<double> x, y;
    };
    Place homeFieldPlace() const;
    // Whether the fields are placed at all: the app loaded and no push message being shown.
    bool placing() const;

    app::AppContext& ctx_;
    std::shared_ptr<platform::TextField> searchfieldaccueil_;
    platform::ListenerId listener_ = 0;
    platform::LifeToken life_;  // the frame listener and the field's events stop with the keeper
};

}  // namespace screens::home
