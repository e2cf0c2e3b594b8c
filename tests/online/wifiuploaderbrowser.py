#!/usr/bin/env python3
"""The Wi-Fi uploader's pages in headless Chromium, driven by Selenium.

Starts the test host program on a prepared folder, opens the address it prints, and checks that
the page lists the folder's files as text, that a link downloads the file unchanged, that the
upload form puts a chosen file into the folder, and that the address without its access code
shows nothing. Saves a screenshot of the page. The browser reaches nothing but 127.0.0.1.

Usage: wifiuploaderbrowser.py --host PROGRAM --chromium PATH --chromedriver PATH --screenshot OUT.png
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException, TimeoutException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

TIMEOUT = 30
MARKUP_NAME = "Zürich <b>Süd.map"  # markup and non-ASCII letters; a name holds no "/"
ADDRESS = re.compile(r"^http://127\.0\.0\.1:(\d+)/([0-9a-z]{8})/$")

failures = []
passes = 0


def check(condition, what):
    global passes
    if condition:
        passes += 1
        print(f"PASS   : {what}")
    else:
        failures.append(what)
        print(f"FAIL!  : {what}")


def make_folder(work):
    """The served folder: two map files (one named with markup and non-ASCII letters), a hidden
    file, a sub-folder and a link to a file outside; and a file to upload."""
    rng = random.Random(46)
    folder = work / "Offline maps"
    (folder / "sub").mkdir(parents=True)
    alps = bytes(rng.getrandbits(8) for _ in range(300 * 1024))
    (folder / "Alps.map").write_bytes(alps)
    (folder / MARKUP_NAME).write_bytes(b"markup")
    (folder / ".hidden").write_bytes(b"hidden")
    outside = work / "outside.map"
    outside.write_bytes(b"outside the folder")
    (folder / "link.map").symlink_to(outside)
    upload = work / "to upload" / "Tour 2024.map"
    upload.parent.mkdir()
    upload.write_bytes(bytes(rng.getrandbits(8) for _ in range(200 * 1024)))
    return folder, alps, upload


def browser(chromium, chromedriver, work, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in (
        "--headless=new",
        "--no-sandbox",
        "--disable-dev-shm-usage",
        "--window-size=1280,900",
        f"--user-data-dir={work / 'chromium profile'}",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-default-apps",
        "--disable-sync",
        "--metrics-recording-only",
        "--safebrowsing-disable-auto-update",
        # Nothing but 127.0.0.1: every host name fails, everything else goes to a dead proxy.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--proxy-server=http://127.0.0.1:9",
        "--proxy-bypass-list=127.0.0.1",
    ):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
        "safebrowsing.enabled": False,
    })
    driver = webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


def listed_names(driver):
    """The names the listing shows. Links found on a page that is being replaced (the answer to
    an upload, say) go stale before their text is read: the lookup then starts again on the page
    that replaced it."""
    def names(d):
        # In a tuple, so that an empty listing counts as an answer.
        return ([link.text for link in d.find_elements(By.CSS_SELECTOR, "tbody a")],)
    return WebDriverWait(driver, TIMEOUT, ignored_exceptions=(StaleElementReferenceException,)).until(names)[0]


def page_gone(page):
    """A wait condition: the document of the element has been replaced. While the browser
    swaps documents, a question about the old element may fail with an inspector error
    instead of a stale reference; that, too, means it has gone."""
    def gone(_driver):
        try:
            page.is_enabled()
            return False
        except StaleElementReferenceException:
            return True
        except WebDriverException as error:
            if "does not belong to the document" in str(error):
                return True
            raise
    return gone


def wait_for_download(downloads):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        done = [p for p in downloads.iterdir() if not p.name.endswith(".crdownload")]
        partial = [p for p in downloads.iterdir() if p.name.endswith(".crdownload")]
        if done and not partial:
            return done
        time.sleep(0.1)
    return []


def run(args, work):
    folder, alps, upload = make_folder(work)
    downloads = work / "downloads"
    downloads.mkdir()

    host = subprocess.Popen([args.host, str(folder)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, encoding="utf-8")
    driver = None
    try:
        address = host.stdout.readline().strip()
        match = ADDRESS.match(address)
        check(match is not None, f"the host prints the uploader's address ({address!r})")
        if not match:
            return
        driver = browser(args.chromium, args.chromedriver, work, downloads)
        wait = WebDriverWait(driver, TIMEOUT)

        driver.get(address)
        check(driver.title == "Wifi uploader", f"the page has the uploader's title ({driver.title!r})")
        names = listed_names(driver)
        check(names == ["Alps.map", MARKUP_NAME], f"the page lists the regular files, sorted ({names!r})")
        check(not driver.find_elements(By.CSS_SELECTOR, "table b"), "a name with markup is shown as text")
        background = driver.find_element(By.CSS_SELECTOR, "button[type=submit]").value_of_css_property("background-color")
        check(background not in ("rgba(0, 0, 0, 0)", "rgb(239, 239, 239)"),
              f"the style sheet is applied (button colour {background})")

        driver.find_element(By.LINK_TEXT, "Alps.map").click()
        files = wait_for_download(downloads)
        check(len(files) == 1 and files[0].read_bytes() == alps,
              f"a click on a link downloads the file unchanged ({[p.name for p in files]!r})")

        driver.find_element(By.ID, "file").send_keys(str(upload))
        page = driver.find_element(By.TAG_NAME, "html")
        driver.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
        try:
            # The listing is read once the page of the form has gone.
            wait.until(page_gone(page))
            wait.until(lambda d: "Tour 2024.map" in listed_names(d))
            listed = True
        except TimeoutException:
            listed = False
        check(listed and driver.current_url == address,
              f"an uploaded file is listed on the page it leads back to ({driver.current_url})")
        saved = folder / "Tour 2024.map"
        check(saved.is_file() and saved.read_bytes() == upload.read_bytes(), "the uploaded file is in the folder, unchanged")
        leftovers = sorted(p.name for p in folder.iterdir() if p.name.startswith(".upload-"))
        check(not leftovers, f"no temporary file is left ({leftovers!r})")
        driver.save_screenshot(args.screenshot)
        print(f"Screenshot: {args.screenshot}")

        driver.get(f"http://127.0.0.1:{match.group(1)}/")
        text = driver.find_element(By.TAG_NAME, "body").text
        check(not listed_names(driver) and "Alps.map" not in text and match.group(2) not in driver.page_source,
              "the address without the access code shows no listing")
        driver.get(f"http://127.0.0.1:{match.group(1)}/aaaaaaaa/")
        check("Alps.map" not in driver.page_source, "a wrong access code shows no listing")
    finally:
        if driver is not None:
            driver.quit()
        host.stdin.close()
        try:
            host.wait(timeout=10)
        except subprocess.TimeoutExpired:
            host.kill()
            host.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--chromedriver", required=True)
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="wifiuploaderbrowser.") as work:
        run(args, Path(work))
    print(f"Totals: {passes} passed, {len(failures)} failed")
    return 1 if failures or passes == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
