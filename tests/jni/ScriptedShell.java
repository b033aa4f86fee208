import com.vornik.quelmarch.utils.GameJNI;
import java.util.Arrays;

/** Writes down every call from the library, and answers some of them as a real shell would. */
public final class ScriptedShell {
    private static final String ODD = "\u00e9\u4e16\ud83d\ude00";
    private static final StringBuffer calls = new StringBuffer();

    static boolean start() {
        return GameJNI.start(ScriptedShell::call, "9.8.7", true);
    }

    static String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    private static Object call(String method, Object... arguments) {
        calls.append(method).append(Arrays.toString(arguments)).append('\n');
        switch (method) {
            case "currentTimeMillis": return 1234567890123.0;
            case "getDeviceToken": return "token " + ODD;
            case "linkOfferUrl": return null;
            case "isTargetAppInstalled": return arguments[0].equals(ODD);
            case "sendMail": throw new IllegalStateException("a device without a mail app");
            case "getAccounts":
                GameJNI.nativeGetGoogleAccount("first");
                GameJNI.nativeGetGoogleAccount(ODD);
                return null;
            default: return null;
        }
    }

    static void signIn(String id) {
        GameJNI.nativeLoginOK(id, "key", false, "name", 1);
    }

    /** From a thread of its own, as a shell's answers come. */
    static void answerEverything() throws InterruptedException {
        Thread thread = new Thread(() -> {
            GameJNI.nativeGetGoogleAccount("unasked");
            GameJNI.nativeLoginFailed(11);
            GameJNI.nativeLoginOK("18446744073709551615", "key", true, ODD, 3);
            GameJNI.nativeGoogleLoginOK("1", "other", "google", false);
            GameJNI.nativeFacebookLoginOK("none", "other", "facebook", false);
            GameJNI.nativeBindGoogleAccount(ODD, false, true);
            GameJNI.nativeBindFacebookAccount(true, false);
            GameJNI.nativePaymentEvent(1001);
            GameJNI.nativePaymentItem(7, ODD, "4.99", "USD", 300, 30, 3, true);
            GameJNI.nativePaymentSuccess();
            GameJNI.nativeDialogClose("another page");
            GameJNI.nativeDialogClose("news " + ODD);
        });
        thread.start();
        thread.join();
    }
}
