object W: TForm
  object P: TCVPage
    Left = 0
    Top = 0
    object F: TCVForm
      Method = Get
      HiddenFields.Strings = ('a=b')
      object E: TCVTextInputField
        Size = 65535
        OnBeforePut = EBefore
      end
    end
    object I: TCVImage
      object M: TCVImageMap
        Link = 'x'
      end
    end
  end
end
