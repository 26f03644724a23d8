/*
 * Sets up the shop pictures and runs them through ShotCommand; only --shop is required among its
 * own options, and leaving out --draw or --unlock skips that step.
 */
#include "tools/shopshots/ShopShots.h"
#include "tools/shots/ShotCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Photographs the weapon shop: the shop, a draw's highlight and the unlock panel"};
    lf::ShopShots::Options o;
    // Set before parsing, so 540 by 960 is the default here while --width and --height can still
    // override it.
    o.session.width = 540;
    o.session.height = 960;
    lf::ShotCommand command(app, o.session);
    app.add_option("--menu", o.menuFile, "PNG of the menu with the shop button and its badge");
    app.add_option("--shop", o.shopFile, "PNG of the shop opened from the menu")->required();
    app.add_option("--draw", o.drawFile, "PNG of a draw's highlight under way");
    app.add_option("--unlock", o.unlockFile, "PNG of the unlock panel after its fill");
    app.add_option("--money", o.money, "Money to spend in the shop")->check(CLI::Range(0, 1000000));
    return command.Run(argc, argv, [&] { return lf::ShopShots::Run(o); });
}
