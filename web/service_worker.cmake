# Writes the site's service worker (cmake -P): the files it keeps, and a version made of their
# contents, so that any change to the site makes a new worker and a new cache.
#   cmake -DSITE=dir -DFILES="a|b|..." -DTEMPLATE=service-worker.js.in -DOUTPUT=file -P this
string(REPLACE "|" ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 QUADROP_SITE_VERSION)
list(JOIN quoted ", " QUADROP_SITE_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
