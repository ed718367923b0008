// The car parks' markers on the map of mapparkings.html. The page defines `map` (the Leaflet map)
// and `locations`: one [name, latitude, longitude, free places] per car park. Each car park gets a
// square marker showing its free places in a label coloured by the count, and a popup with its
// name, its figure and a "Y aller" link; the map is then framed on the markers.
(function () {
  "use strict";
  if (typeof L === "undefined" || !map || !L.ExtraMarkers) return;

  function count(figure) {
    return /^[0-9]+$/.test(figure) ? parseInt(figure, 10) : -1;
  }

  function colourClass(figure) {
    var n = count(figure);
    if (n >= 20) return "color-green";
    if (n >= 10) return "color-orange";
    return "color-red";
  }

  // The popup, built from text nodes: no name can turn into markup.
  function popup(name, figure, latitude, longitude) {
    var box = document.createElement("div");
    var title = document.createElement("b");
    title.textContent = name;
    box.appendChild(title);
    box.appendChild(document.createElement("br"));
    var places = document.createElement("span");
    places.className = "places";
    places.textContent = count(figure) >= 0 ? figure + " places disponibles" : "Places : " + figure;
    box.appendChild(places);
    box.appendChild(document.createElement("br"));
    var go = document.createElement("a");
    // Opened outside the app, from the user's position (XXXXXXX) to the car park.
    go.href = "#http://maps.google.com/maps?saddr=XXXXXXX&daddr=" + latitude + "," + longitude + "&dirflg=d";
    go.textContent = "Y aller";
    // The page's address goes back to itself once the link is followed, so that the same link
    // clicked again is followed again.
    go.addEventListener("click", function () {
      setTimeout(function () { location.hash = ""; }, 0);
    });
    box.appendChild(go);
    return box;
  }

  var points = [];
  for (var i = 0; i < locations.length; i++) {
    var entry = locations[i];
    var name = String(entry[0]), latitude = Number(entry[1]), longitude = Number(entry[2]);
    var figure = String(entry[3]);
    if (!isFinite(latitude) || !isFinite(longitude)) continue;
    var icon = L.ExtraMarkers.icon({
      icon: "fa-number",
      number: /^[0-9]+$/.test(figure) ? figure : "-",
      extraClasses: colourClass(figure),
      markerColor: "blue-dark",
      shape: "square",
      prefix: ""
    });
    L.marker([latitude, longitude], { icon: icon, title: name })
      .bindPopup(popup(name, figure, latitude, longitude))
      .addTo(map);
    points.push([latitude, longitude]);
  }

  if (points.length === 0) return;
  mapBounds = L.latLngBounds(points);
  function frame() {
    map.fitBounds(mapBounds, { padding: [40, 40], maxZoom: 16 });
  }
  frame();
  // A map drawn while its view was out of sight may have had no size yet: it is framed again once
  // it has one.
  var framed = map.getSize();
  window.addEventListener("resize", function () {
    if (framed.x > 0 && framed.y > 0) return;
    map.invalidateSize();
    frame();
    framed = map.getSize();
  });
})();
