object GuestBookWindow: TForm
  Width = 640
  Height = 560
  object GuestBook: TCVPage
    Left = 0
    Top = 0
    Width = 600
    Height = 520
    PageTitle = 'Guest book'
    Scripts.Strings = (
      '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">')
    LinkColor = clNavy
    VLinkColor = clPurple
    DefaultTextColor = clBlack
    object Title: TCVString
      Left = 20
      Top = 10
      Width = 560
      Height = 40
      Text.Strings = (
        '<B>Sign our guest book</B>')
      Font.Size = 5
      Font.Color = clNavy
    end
    object Entry: TCVForm
      Left = 20
      Top = 60
      Width = 560
      Height = 440
      BackGroundColor = $00F0F0F0
      Method = Post
      Action = '/cgi-bin/guestbook'
      FormName = 'entry'
      HiddenFields.Strings = (
        'book=visitors'
        'lang=en')
      object NameLabel: TCVString
        Left = 10
        Top = 10
        Width = 100
        Height = 25
        Text.Strings = (
          'Name')
      end
      object NameField: TCVTextInputField
        Left = 120
        Top = 10
        Width = 270
        Height = 25
        FieldName = 'name'
        Size = 30
        MaxLength = 60
      end
      object MailLabel: TCVString
        Left = 10
        Top = 45
        Width = 100
        Height = 25
        Text.Strings = (
          'E-mail')
      end
      object MailField: TCVTextInputField
        Left = 120
        Top = 45
        Width = 270
        Height = 25
        FieldName = 'email'
        Size = 30
        MaxLength = 80
      end
      object CommentLabel: TCVString
        Left = 10
        Top = 80
        Width = 100
        Height = 25
        Text.Strings = (
          'Your words')
      end
      object Comment: TCVTextArea
        Left = 120
        Top = 80
        Width = 420
        Height = 140
        FieldName = 'comment'
        Columns = 48
        Rows = 7
      end
      object RatingLabel: TCVString
        Left = 10
        Top = 235
        Width = 100
        Height = 25
        Text.Strings = (
          'Our site is')
      end
      object RatingGood: TCVRadioButton
        Left = 120
        Top = 235
        Width = 22
        Height = 22
        FieldName = 'rating'
        Checked = True
        Value = 'good'
      end
      object RatingGoodLabel: TCVString
        Left = 145
        Top = 235
        Width = 60
        Height = 25
        Text.Strings = (
          'good')
      end
      object RatingFair: TCVRadioButton
        Left = 215
        Top = 235
        Width = 22
        Height = 22
        FieldName = 'rating'
        Value = 'fair'
      end
      object RatingFairLabel: TCVString
        Left = 240
        Top = 235
        Width = 60
        Height = 25
        Text.Strings = (
          'fair')
      end
      object RatingPoor: TCVRadioButton
        Left = 310
        Top = 235
        Width = 22
        Height = 22
        FieldName = 'rating'
        Value = 'poor'
      end
      object RatingPoorLabel: TCVString
        Left = 335
        Top = 235
        Width = 60
        Height = 25
        Text.Strings = (
          'poor')
      end
      object Newsletter: TCVCheckBox
        Left = 120
        Top = 270
        Width = 22
        Height = 22
        FieldName = 'newsletter'
        Value = 'yes'
      end
      object NewsletterLabel: TCVString
        Left = 145
        Top = 270
        Width = 250
        Height = 25
        Text.Strings = (
          'Send me the monthly letter')
      end
      object CountryLabel: TCVString
        Left = 10
        Top = 305
        Width = 100
        Height = 25
        Text.Strings = (
          'Country')
      end
      object Country: TCVDropDownlist
        Left = 120
        Top = 305
        Width = 160
        Height = 25
        FieldName = 'country'
        OptionValues.Strings = (
          'uk=United Kingdom'
          'ie=Ireland'
          'fr=France'
          'de=Germany')
        Selected = 0
      end
      object Topics: TCVListBox
        Left = 300
        Top = 305
        Width = 150
        Height = 75
        FieldName = 'topics'
        OptionValues.Strings = (
          'news=News'
          'events=Events'
          'offers=Offers')
        Selected = 0
        ListSize = 3
        SelectMultiple = True
      end
      object Send: TCVSubmitButton
        Left = 430
        Top = 395
        Width = 120
        Height = 30
        value = 'Sign the book'
      end
    end
  end
end
