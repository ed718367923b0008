#include "app/ProductTable.h"

#include "platform/store/Database.h"

namespace app {

bool resetProductTable(const platform::Files& files) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, "prod.sqlite"));
    if (!db) return false;
    return db.value
        .exec(
            "DROP TABLE IF EXISTS myproduits;"
            "CREATE TABLE myproduits (id INTEGER PRIMARY KEY, prodnum, nom, prix, texte, asnumber, nomcomm, "
            "latitude, longitude, photo, cat, sscat, catnom, sscatnom, photo2, photo3, ext, ext2, ext3, "
            "thumb, "
            "thumb2, thumb3, condCatalog, Catalogsurplace, Cataloglivraison, Catalogautre, rdvText, rdvLien, "
            "mailCom, activDeclin, activStock, prixLabel, promo, prixBarre, siteMarchand)")
        .ok;
}

}  // namespace app
