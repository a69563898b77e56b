// Linked after Emscripten's runtime (--post-js): the results code opens its two files by name
// for every line, and turning a name into a path is pure string work that took about a third of
// the time of a search with many matches. Each distinct path is worked out once; the file system
// itself is untouched.
(function () {
  var normalize = PATH.normalize;
  var normalized = new Map();
  PATH.normalize = function (path) {
    var known = normalized.get(path);
    if (known === undefined) {
      known = normalize(path);
      if (normalized.size < 256) normalized.set(path, known);
    }
    return known;
  };
  // resolve(folder, name), as every open calls it with the working folder: the answer depends on
  // nothing else once the folder is absolute.
  var resolve = PATH_FS.resolve;
  var resolved = new Map();
  PATH_FS.resolve = function (folder, name) {
    if (arguments.length !== 2 || folder.charAt(0) !== '/') return resolve.apply(PATH_FS, arguments);
    var key = folder + '\u0000' + name;
    var known = resolved.get(key);
    if (known === undefined) {
      known = resolve(folder, name);
      if (resolved.size < 256) resolved.set(key, known);
    }
    return known;
  };
})();
